// screen_png.cpp — writes a graphics frame as a palette-indexed PNG file through the one PNG writer.
#include "platform/host/presenters/screen_png.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/host/output_file.h"
#include "platform/host/png/png_writer.h"
#include "platform/host/presenters/display_fit.h"

namespace {

// The frame's rows, each display pixel `across` times and each row `down` times.
struct EnlargedRows {
    const AdapterFrame* frame = nullptr;
    int across = 1;
    int down = 1;
    std::vector<uint8_t> row;
};

const uint8_t* EnlargedRow(void* context, uint32_t y) {
    EnlargedRows& rows = *static_cast<EnlargedRows*>(context);
    const AdapterFrame& frame = *rows.frame;
    const uint8_t* source = frame.indices.data() + static_cast<size_t>(y / rows.down) * frame.width;
    if (rows.across == 1) return source;
    rows.row.resize(static_cast<size_t>(frame.width) * rows.across);
    for (int x = 0; x < frame.width; ++x) {
        std::fill_n(rows.row.begin() + static_cast<ptrdiff_t>(x) * rows.across, rows.across, source[x]);
    }
    return rows.row.data();
}

bool Encode(const AdapterFrame& frame, bool squarePixels, std::vector<uint8_t>& png, std::string& error) {
    if (!frame.graphics) {
        error = "not in a graphics mode";
        return false;
    }
    uint32_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = frame.Rgb(frame.palette[i]);
    const PixelShape shape = FourByThreePixelShape(frame.width, frame.height);
    EnlargedRows rows;
    rows.frame = &frame;
    IndexedPngLayout layout;
    if (squarePixels) {
        rows.across = shape.across;
        rows.down = shape.down;
    } else {
        layout.densityX = static_cast<uint32_t>(shape.down);
        layout.densityY = static_cast<uint32_t>(shape.across);
    }
    layout.width = static_cast<uint32_t>(frame.width * rows.across);
    layout.height = static_cast<uint32_t>(frame.height * rows.down);
    layout.bitDepth = 8;
    layout.palette = palette;
    layout.paletteSize = 16;
    layout.compressionLevel = kDefaultPngLevel;
    return WriteIndexedPng(layout, EnlargedRow, &rows, png, error);
}

}  // namespace

bool EncodeScreenPng(const AdapterFrame& frame, std::vector<uint8_t>& png, std::string& error) {
    return Encode(frame, false, png, error);
}

bool EncodeScreenPngFourByThree(const AdapterFrame& frame, std::vector<uint8_t>& png, std::string& error) {
    return Encode(frame, true, png, error);
}

bool WriteScreenPng(const AdapterFrame& frame, ScreenPngShape shape, const std::string& path, std::string& error) {
    std::vector<uint8_t> png;
    if (!Encode(frame, shape == ScreenPngShape::kSquare, png, error)) return false;
    std::string message;
    int code = 0;
    if (WriteOutputFile(path, png, Placing::kReplace, message, &code)) return true;
    error = std::strerror(code);
    return false;
}
