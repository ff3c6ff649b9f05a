// window_close_button.h — presses a program's window close button under an X server, as a window manager does.
#pragma once

#include <sys/types.h>

#include <string>

// Waits at most `seconds` for a mapped top-level window of process `pid` (its _NET_WM_PID) on X
// display `display`, then sends it what a window manager's close button sends: a ClientMessage
// WM_PROTOCOLS with WM_DELETE_WINDOW. False when no such window appeared or it does not take
// WM_DELETE_WINDOW.
bool PressWindowCloseButton(const std::string& display, pid_t pid, int seconds);
