// screen_png.cpp — writes the emulated graphics screen as a palette-indexed PNG with libpng.
#include "platform/host/presenters/screen_png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Everything libpng's error path needs, kept in plain storage so a longjmp skips no destructor.
struct PngWrite {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[200] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* write = static_cast<PngWrite*>(png_get_error_ptr(png));
    std::snprintf(write->message, sizeof write->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Returns true when the whole file was written; false with write.message set otherwise.
bool WriteRows(PngWrite& write, const GraphicsModeGeometry& geometry, png_colorp palette, png_bytepp rows) {
    if (setjmp(png_jmpbuf(write.png)) != 0) return false;
    png_init_io(write.png, write.file);
    png_set_IHDR(write.png, write.info, geometry.width, geometry.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(write.png, write.info, palette, 16);
    png_write_info(write.png, write.info);
    png_write_image(write.png, rows);
    png_write_end(write.png, write.info);
    return true;
}

}  // namespace

bool WriteScreenPng(const TandyAdapter& adapter, const std::string& path, std::string& error) {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(adapter.mode);
    if (geometry == nullptr) {
        error = "not in a graphics mode";
        return false;
    }
    std::vector<png_byte> pixels(static_cast<size_t>(geometry->width) * geometry->height);
    std::vector<png_bytep> rows(geometry->height);
    for (int y = 0; y < geometry->height; ++y) {
        rows[y] = pixels.data() + static_cast<size_t>(y) * geometry->width;
        for (int x = 0; x < geometry->width; ++x) rows[y][x] = ReadAdapterPixel(adapter, *geometry, x, y);
    }
    png_color palette[16];
    for (int i = 0; i < 16; ++i) {
        const uint32_t rgb = TandyColourRgb(adapter.palette[i]);
        palette[i] = {static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8), static_cast<png_byte>(rgb)};
    }

    PngWrite write;
    write.file = std::fopen(path.c_str(), "wb");
    if (write.file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &write, OnPngError, OnPngWarning);
    if (write.png != nullptr) write.info = png_create_info_struct(write.png);
    bool written = write.info != nullptr && WriteRows(write, *geometry, palette, rows.data());
    if (!written) error = write.message[0] != '\0' ? write.message : "libpng could not start";
    png_destroy_write_struct(&write.png, &write.info);
    if (std::fclose(write.file) != 0 && written) {
        error = std::strerror(errno);
        written = false;
    }
    return written;
}
