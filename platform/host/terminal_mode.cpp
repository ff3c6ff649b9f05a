// terminal_mode.cpp — quiet input on a terminal: its settings kept, echo and line editing off, then given back.
#include "platform/host/terminal_mode.h"

bool EnterQuietInput(TerminalMode& mode, int fd, cc_t minimumBytes) {
    termios found{};
    if (tcgetattr(fd, &found) != 0) return false;
    termios quiet = found;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = minimumBytes;
    quiet.c_cc[VTIME] = 0;
    mode.fd = fd;
    mode.saved = found;
    // Marked first, so that a signal arriving during the switch still puts the terminal back.
    mode.changed = 1;
    if (tcsetattr(fd, TCSANOW, &quiet) != 0) {
        mode.changed = 0;
        return false;
    }
    return true;
}

void RestoreTerminalMode(TerminalMode& mode) {
    if (mode.changed == 0) return;
    mode.changed = 0;
    // tcsetattr is async-signal-safe.
    tcsetattr(mode.fd, TCSANOW, &mode.saved);
}
