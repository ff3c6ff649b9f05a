// terminal_mode.h — quiet input on a terminal: its settings kept, echo and line editing off, then given back.
#pragma once

#include <signal.h>
#include <termios.h>

// A terminal's settings as they were found, held by whoever switched it to quiet input.
struct TerminalMode {
    int fd = -1;
    termios saved{};
    volatile sig_atomic_t changed = 0;  // the settings on the terminal are not `saved`
};

// Keeps the settings of the terminal at `fd` in `mode` and switches its input to no echo and no
// line editing: a read returns once `minimumBytes` bytes are there (0: at once), with no timer.
// False, and nothing changed, when `fd` is no terminal or the terminal refuses.
bool EnterQuietInput(TerminalMode& mode, int fd, cc_t minimumBytes);

// Puts back the settings that EnterQuietInput found, if it changed them. Async-signal-safe.
void RestoreTerminalMode(TerminalMode& mode);
