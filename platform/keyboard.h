// keyboard.h — the keyboard buffer: a poll that takes a waiting key out of it.
#pragma once

#include <stdint.h>

// True when a key was waiting; that key (an extended key's whole code included) is then taken
// out of the buffer. False when none is waiting yet. When the keyboard input has ended for good
// (input redirected from a file that is used up), the program ends here with exit code 0.
bool KeyboardTakeKey();

// The code of the key the last KeyboardTakeKey took: its character (1 to 255: Enter 13, Esc 27),
// or 256 + the PC keyboard's scan code for a key without one (Up 328, Left 331, Right 333,
// Down 336, F1 315); 0 when the key is not known.
int16_t KeyboardKeyCode();

// True when the person asked the running program to stop: Esc or Ctrl-C was typed (at the
// keyboard, or in the window), and that key is taken. Any other key stays waiting for
// KeyboardTakeKey. Always false when the keys come from redirected input.
bool KeyboardStopAsked();
