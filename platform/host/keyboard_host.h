// keyboard_host.h — the host keyboard's own calls: the terminal given back after a raw read, and a look for a key without waiting.
#pragma once

// Restores standard input's terminal settings if a key read left them changed. Safe to call
// from a signal handler.
void RestoreKeyboardTerminal();

// One look for a key without waiting: the window's, the terminal's, or a byte of redirected input
// (whose end ends the program with status 0). True when one was taken (its bytes noted as the
// last key's); false when none is waiting.
bool KeyboardPollKey();
