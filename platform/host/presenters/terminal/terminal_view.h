// terminal_view.h — the emulated graphics screen on the terminal: alternate screen, bounded redraws, resizes, the terminal given back.
#pragma once

#include <string>

#include "platform/host/presenters/terminal/terminal_capability.h"
#include "tandy/adapter_frame.h"

// Settles how the view draws on the terminal at `outputFd` (input answers read from `inputFd`):
// PICVUE_TERMINAL when set, else what the environment and, when it says too little, a short
// query of the terminal tell (the settings reader has already refused a PICVUE_TERMINAL that names
// no way).
void ConfigureTerminalView(int inputFd, int outputFd, const TerminalEnvironment& environment);

// The way of drawing that ConfigureTerminalView settled.
TerminalGraphics TerminalViewGraphics();

// Shows a graphics frame: the first call switches to the terminal's alternate screen and hides
// the cursor. It draws when the frame is another one than the last drawn (frame.changes) or the
// terminal was resized (SIGWINCH) since; a redraw writes only the cells that changed, or
// everything after a resize or a change of the border. A text frame leaves the view as
// TerminalViewLeave does.
void TerminalViewShow(const AdapterFrame& frame);

// Takes the terminal for the view (as the first TerminalViewShow does) without drawing yet.
void TerminalViewEnter();

// A line the view shows on the terminal's last row, below the picture; empty: none, the picture
// has every row.
void TerminalViewCaption(const std::string& caption);

// True between the first update of a graphics mode and TerminalViewLeave.
bool TerminalViewActive();

// Gives the terminal back as it was found: colours reset, cursor shown, the alternate screen left,
// the keyboard's echo and line editing back on (they are off while the view shows, so that keys
// typed over the picture neither show on it nor wait for a line end).
void TerminalViewLeave();

// The same for a terminating signal, with async-signal-safe writes only.
void TerminalViewLeaveFromSignal();
