// host_api.h — a program of one's own on Linux: the screen its user's settings name (as picvue's), keys, waits and the end.
//
// The toolkit's operations (graphics/graphics.h, or graphics/graphics_values.h for literals) then
// draw on the emulated Tandy 1000, and the screen shows as PICVUE_DISPLAY says: a window, the
// terminal, a PNG written at the end (png:FILE), or nothing.
#pragma once

namespace picvue {

// Starts the emulated Tandy 1000 (in text mode 3) and the screen its user's PICVUE_ settings
// name, read and checked as picvue reads them. Returns 0, or 2 after one line on standard error
// that names a bad setting (end the program with that status).
int OpenScreen(int argc, char** argv);

// True when a key was typed, and `code` is then its code (as the runner's key: the character,
// or 256 + the scan code for arrows and function keys); false at once when none is waiting. Keys
// come from the window or the terminal, or one byte of redirected input each.
bool PollKey(int& code);

// Waits for a key and returns its code. At the end of redirected input the program ends there
// with status 0, as the viewer's key wait does.
int WaitKey();

// Shows the screen as it stands and waits `milliseconds` (up to 65535).
void WaitMilliseconds(int milliseconds);

// Ends the program with `status`: the screen is shown a last time (a png: file written) and the
// window or terminal given back.
[[noreturn]] void CloseScreen(int status);

}  // namespace picvue
