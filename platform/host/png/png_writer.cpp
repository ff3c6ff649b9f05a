// png_writer.cpp — writes a palette-indexed PNG through libpng into a byte vector.
#include "platform/host/png/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

// Everything libpng's error path needs, in plain storage so that its long jump skips no destructor.
struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngBytesSink sink = nullptr;
    void* sinkContext = nullptr;
    char message[200] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* write = static_cast<PngWrite*>(png_get_error_ptr(png));
    std::snprintf(write->message, sizeof write->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

bool AppendToVector(void* context, const uint8_t* bytes, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), bytes, bytes + length);
    return true;
}

void ToSink(png_structp png, png_bytep data, png_size_t length) {
    auto* write = static_cast<PngWrite*>(png_get_io_ptr(png));
    if (!write->sink(write->sinkContext, data, length)) png_error(png, "the PNG's bytes could not be written");
}

void FlushNothing(png_structp) {}

// The libpng part alone: it reports failures by a long jump, so nothing here owns memory.
bool WriteWithLibpng(PngWrite& write, const IndexedPngLayout& layout, const png_color* plte, IndexedPngRow row,
                     void* context) {
    if (setjmp(png_jmpbuf(write.png)) != 0) return false;
    png_set_write_fn(write.png, &write, ToSink, FlushNothing);
    png_set_compression_level(write.png, layout.compressionLevel);
    png_set_compression_strategy(write.png, layout.compressionStrategy);
    png_set_compression_mem_level(write.png, layout.compressionMemLevel);
    png_set_filter(write.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(write.png, write.info, layout.width, layout.height, layout.bitDepth, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_PLTE(write.png, write.info, plte, layout.paletteSize);
    png_set_pHYs(write.png, write.info, layout.densityX != 0 ? layout.densityX : 1,
                 layout.densityY != 0 ? layout.densityY : 1, PNG_RESOLUTION_UNKNOWN);
    png_write_info(write.png, write.info);
    for (uint32_t y = 0; y < layout.height; ++y) png_write_row(write.png, row(context, y));
    png_write_end(write.png, write.info);
    return true;
}

}  // namespace

bool WriteIndexedPng(const IndexedPngLayout& layout, IndexedPngRow row, void* context, std::vector<uint8_t>& png,
                     std::string& error) {
    png.clear();
    return WriteIndexedPng(layout, row, context, AppendToVector, &png, error);
}

bool WriteIndexedPng(const IndexedPngLayout& layout, IndexedPngRow row, void* context, PngBytesSink sink,
                     void* sinkContext, std::string& error) {
    png_color plte[256];
    const int entries = layout.paletteSize < 256 ? layout.paletteSize : 256;
    for (int e = 0; e < entries; ++e) {
        plte[e].red = static_cast<png_byte>(layout.palette[e] >> 16);
        plte[e].green = static_cast<png_byte>(layout.palette[e] >> 8);
        plte[e].blue = static_cast<png_byte>(layout.palette[e]);
    }
    PngWrite write;
    write.sink = sink;
    write.sinkContext = sinkContext;
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &write, OnPngError, OnPngWarning);
    if (write.png != nullptr) write.info = png_create_info_struct(write.png);
    const bool written = write.info != nullptr && WriteWithLibpng(write, layout, plte, row, context);
    if (!written) error = write.message[0] != '\0' ? write.message : "libpng could not start";
    png_destroy_write_struct(&write.png, &write.info);
    return written;
}
