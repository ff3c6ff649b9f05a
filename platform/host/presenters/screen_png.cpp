// screen_png.cpp — writes a graphics frame as a palette-indexed PNG file through the one PNG writer.
#include "platform/host/presenters/screen_png.h"

#include <zlib.h>

#include <cstring>
#include <vector>

#include "platform/host/output_file.h"
#include "platform/host/png/png_writer.h"

namespace {

const uint8_t* FrameRow(void* context, uint32_t y) {
    const AdapterFrame& frame = *static_cast<const AdapterFrame*>(context);
    return frame.indices.data() + static_cast<size_t>(y) * frame.width;
}

}  // namespace

bool EncodeScreenPng(const AdapterFrame& frame, std::vector<uint8_t>& png, std::string& error) {
    if (!frame.graphics) {
        error = "not in a graphics mode";
        return false;
    }
    uint32_t palette[16];
    for (int i = 0; i < 16; ++i) palette[i] = frame.Rgb(frame.palette[i]);
    IndexedPngLayout layout;
    layout.width = static_cast<uint32_t>(frame.width);
    layout.height = static_cast<uint32_t>(frame.height);
    layout.bitDepth = 8;
    layout.palette = palette;
    layout.paletteSize = 16;
    layout.compressionLevel = Z_DEFAULT_COMPRESSION;
    layout.compressionStrategy = Z_DEFAULT_STRATEGY;
    layout.compressionMemLevel = 8;
    return WriteIndexedPng(layout, FrameRow, const_cast<AdapterFrame*>(&frame), png, error);
}

bool WriteScreenPng(const AdapterFrame& frame, const std::string& path, std::string& error) {
    std::vector<uint8_t> png;
    if (!EncodeScreenPng(frame, png, error)) return false;
    std::string message;
    int code = 0;
    if (WriteOutputFile(path, png, Placing::kReplace, message, &code)) return true;
    error = std::strerror(code);
    return false;
}
