// window_frame.h — one frame of the emulated screen drawn into the window, fitted, on the border colour.
#pragma once

#include "platform/host/presenters/presenter.h"

// Draws `frame` into the open window: the screen fitted (or at its whole scale), the border
// around it and the status line below it.
void DrawWindowFrame(const AdapterFrame& frame);

// True when the window must be drawn anew for `frame`: it changed, or the window was resized,
// exposed or switched to or from full screen or the whole scale.
bool WindowNeedsDrawing(const AdapterFrame& frame);
