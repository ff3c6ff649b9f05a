// png_screen.cpp — reads an indexed PNG with libpng: its palette and one index per pixel.
#include "tests/e2e/png_screen.h"

#include <png.h>

#include <cstdio>
#include <memory>

// When this returns false, screen may already be partly filled, so use it only after true.
bool ReadPngScreen(const std::string& path, PngScreen& screen, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // If the first call fails, info is null as well, so one test covers both.
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "libpng could not start";
        return false;
    }
    std::vector<png_bytep> rows;  // before the jump point, so that a libpng failure frees it
    // setjmp returns 0 at first. A later libpng error jumps back here with a nonzero value, so a
    // broken file ends as false with the structures freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "libpng failed on " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    screen.width = static_cast<int>(png_get_image_width(png, info));
    screen.height = static_cast<int>(png_get_image_height(png, info));
    screen.bitDepth = png_get_bit_depth(png, info);
    screen.colourType = png_get_color_type(png, info);
    if (screen.colourType != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "not a palette PNG (colour type " + std::to_string(screen.colourType) + ")";
        return false;
    }
    png_colorp colours = nullptr;
    int count = 0;
    // The palette belongs to info, so its entries are copied out before info is destroyed. Red
    // 0xAA, green 0x55, blue 0 becomes 0xAA5500.
    png_get_PLTE(png, info, &colours, &count);
    screen.palette.clear();
    for (int i = 0; i < count; ++i) {
        screen.palette.push_back(static_cast<uint32_t>(colours[i].red) << 16 |
                                 static_cast<uint32_t>(colours[i].green) << 8 | colours[i].blue);
    }
    // Spreads 1-, 2- and 4-bit indices to one byte each. It has to be set before
    // png_read_update_info settles the row layout.
    if (screen.bitDepth < 8) png_set_packing(png);
    png_read_update_info(png, info);
    screen.indices.assign(static_cast<size_t>(screen.width) * screen.height, 0);
    rows.assign(static_cast<size_t>(screen.height), nullptr);
    // The row pointers lead into indices, so that vector must not be resized until the image is
    // read.
    for (int y = 0; y < screen.height; ++y) rows[y] = screen.indices.data() + static_cast<size_t>(y) * screen.width;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
