// keyboard_host.h — giving the terminal back after the keyboard read it in raw mode.
#pragma once

// Restores standard input's terminal settings if a key read left them changed. Safe to call
// from a signal handler.
void RestoreKeyboardTerminal();
