// indexed_png.cpp — a palette-indexed PNG read with libpng's simple reading calls.
#include "indexed_png.h"

#include <png.h>

#include <cstdio>
#include <memory>

// Decodes the file with libpng and fills image with its size, its palette and one index per pixel.
// The row pointers lead straight into image.indices, so libpng writes the pixels in place. When
// the file cannot be opened or has no palette, image stays as it was; an error while the rows are
// read can leave it partly filled.
bool ReadIndexedPng(const std::string& path, IndexedImage& image, std::string& error) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports a fault by jumping here, so the jump point has to stand before the first
    // reading call.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "not a readable PNG: " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "not a palette-indexed PNG: " + path;
        return false;
    }
    png_set_packing(png);  // one index per byte whatever the bit depth
    // Brings info in line with the packing, so that a row takes width bytes, as the row pointers
    // below assume.
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    image.palette.clear();
    for (int i = 0; i < count; ++i) {
        image.palette.push_back((static_cast<uint32_t>(colours[i].red) << 16) |
                                (static_cast<uint32_t>(colours[i].green) << 8) | colours[i].blue);
    }
    image.indices.assign(static_cast<size_t>(image.width) * image.height, 0);
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) rows[y] = &image.indices[static_cast<size_t>(y) * image.width];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
