// adapter_frame.h — the picture a graphics mode shows, taken out of the adapter as colour numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tandy/tandy_adapter.h"

// One screenful as the monitor shows it: every pixel's colour number 0..15 (the palette register
// already applied), row after row from the top left, and the border colour around it.
struct AdapterFrame {
    int width = 0;
    int height = 0;
    uint8_t border = 0;
    std::vector<uint8_t> colours;  // width * height colour numbers

    uint8_t At(int x, int y) const { return colours[static_cast<size_t>(y) * width + x]; }
};

// Fills `frame` from `adapter` when it is in graphics mode 8, 9 or 10 and returns true; returns
// false (leaving `frame` as it was) in any other mode.
bool CaptureAdapterFrame(const TandyAdapter& adapter, AdapterFrame& frame);
