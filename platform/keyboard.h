// keyboard.h — the keyboard buffer: a poll that takes a waiting key out of it.
#pragma once

// True when a key was waiting; that key (an extended key's whole code included) is then taken
// out of the buffer. False when none is waiting yet. When the keyboard input has ended for good
// (input redirected from a file that is used up), the program ends here with exit code 0.
bool KeyboardTakeKey();
