// indexed_png.cpp — a palette-indexed PNG read with libpng: header, palette, pHYs and one index per pixel.
#include "tests/support/indexed_png.h"

#include <png.h>

#include <cstdio>
#include <memory>

bool ReadIndexedPng(const std::string& path, IndexedPng& png, std::string& error) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = reader != nullptr ? png_create_info_struct(reader) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&reader, nullptr, nullptr);
        error = "libpng could not start";
        return false;
    }
    std::vector<png_bytep> rows;  // before the jump point, so that a libpng failure frees it
    if (setjmp(png_jmpbuf(reader))) {
        png_destroy_read_struct(&reader, &info, nullptr);
        error = "not a readable PNG: " + path;
        return false;
    }
    png_init_io(reader, file.get());
    png_read_info(reader, info);
    png.width = png_get_image_width(reader, info);
    png.height = png_get_image_height(reader, info);
    png.bitDepth = png_get_bit_depth(reader, info);
    png.colourType = png_get_color_type(reader, info);
    png_colorp colours = nullptr;
    int count = 0;
    png.palette.clear();
    if (png_get_PLTE(reader, info, &colours, &count) != 0) {
        for (int i = 0; i < count; ++i) {
            png.palette.push_back(static_cast<uint32_t>(colours[i].red) << 16 |
                                  static_cast<uint32_t>(colours[i].green) << 8 | colours[i].blue);
        }
    }
    png_uint_32 physX = 0, physY = 0;
    int unit = 0;
    png.hasPhys = png_get_pHYs(reader, info, &physX, &physY, &unit) != 0;
    png.physX = physX;
    png.physY = physY;
    png.physUnit = png.hasPhys ? unit : -1;
    if (png.colourType != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&reader, &info, nullptr);
        error = "not a palette-indexed PNG (colour type " + std::to_string(png.colourType) + "): " + path;
        return false;
    }
    if (png.bitDepth < 8) png_set_packing(reader);  // one index per byte
    png_read_update_info(reader, info);
    png.indices.assign(static_cast<size_t>(png.width) * png.height, 0);
    rows.assign(png.height, nullptr);
    for (uint32_t y = 0; y < png.height; ++y) rows[y] = png.indices.data() + static_cast<size_t>(y) * png.width;
    png_read_image(reader, rows.data());
    png_read_end(reader, nullptr);
    png_destroy_read_struct(&reader, &info, nullptr);
    return true;
}
