// picture_image.h — a converted picture before it becomes a PNG: palette indices and their colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Both looks hold two pixels in each byte, the left one in the high nibble, as mode 8's display
// memory and the native data bytes do; the picture is kept that way, so that the common PNG (4 bits
// a pixel, no enlargement) takes its rows as they stand.
struct PictureImage {
    int width = 0;  // pixels across, even
    int height = 0;
    std::vector<uint8_t> packed;     // height rows of width / 2 bytes, row 0 first
    std::array<uint32_t, 16> rgb{};  // colour of each index as 0xRRGGBB
    // The shape of one pixel on a 4:3 screen, as width : height (5 : 3 viewer, 5 : 6 native).
    int pixelWidth = 1;
    int pixelHeight = 1;
    // The byte values `packed` holds, when its maker knows them (the native look notes each run's
    // value as it expands); otherwise the PNG encoder looks at every byte.
    bool bytesKnown = false;
    std::array<bool, 256> bytesUsed{};

    size_t BytesPerRow() const { return static_cast<size_t>(width) / 2; }
    const uint8_t* Row(int y) const { return packed.data() + static_cast<size_t>(y) * BytesPerRow(); }
    uint8_t at(int x, int y) const {
        const uint8_t byte = Row(y)[x / 2];
        return (x & 1) == 0 ? byte >> 4 : byte & 0x0F;
    }
};
