// adapter_frame.h — what the adapter's screen shows, taken out of it as one frame: the graphics picture or the text screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tandy/tandy_adapter.h"

// One screenful as the monitor shows it, and the state it was made from.
struct AdapterFrame {
    uint8_t mode = 3;       // the BIOS mode
    bool graphics = false;  // mode 4, 5, 6, 8, 9 or 10: the pixels below; else a text screen: the cells
    int width = 0;          // pixels across and down in a graphics mode; text columns and rows in a text mode
    int height = 0;
    uint8_t border = 0;                 // border colour number 0..15
    std::array<uint8_t, 16> palette{};  // palette register -> colour number
    std::vector<uint8_t> indices;       // graphics: width * height palette indices, row after row from the top left
    std::vector<uint8_t> colours;       // graphics: the same pixels as colour numbers 0..15 (the palette applied)
    std::vector<uint8_t> cells;         // text: character and attribute of each cell, row after row
    std::array<uint8_t, kAdapterMemorySize> memory{};  // display memory as it stands
    uint32_t changes = 0;  // which change of the screen this is (counted by whoever takes frames)
    // The colour (0xRRGGBB) the monitor shows for each colour number: the Tandy's own 16 unless
    // whoever takes frames attaches another monitor.
    std::array<uint32_t, 16> monitor{};

    uint8_t At(int x, int y) const { return colours[static_cast<size_t>(y) * width + x]; }
    uint32_t Rgb(uint8_t colour) const { return monitor[colour & 0x0F]; }
};

// Fills `frame` from `adapter` (its `changes` is left as it was).
void CaptureAdapterFrame(const TandyAdapter& adapter, AdapterFrame& frame);
