// png_encoding.cpp — palette choice, packing at 1, 2 or 4 bits, and writing through libpng into memory.
#include "converter/png_encoding.h"

#include <csetjmp>
#include <png.h>

namespace {

// zlib level for the picture rows: the rows are short runs of few colours, which level 6 packs
// hardly better than this one and more slowly.
constexpr int kCompressionLevel = 3;

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

}  // namespace

PngShape ShapeFor(const PictureImage& image, bool aspect, int scale) {
    PngShape shape;
    if (aspect) {
        shape.scaleX = image.pixelWidth * scale;
        shape.scaleY = image.pixelHeight * scale;
        shape.densityX = 1;
        shape.densityY = 1;
    } else {
        shape.scaleX = scale;
        shape.scaleY = scale;
        shape.densityX = static_cast<uint32_t>(image.pixelHeight);
        shape.densityY = static_cast<uint32_t>(image.pixelWidth);
    }
    return shape;
}

PngPalette ChoosePngPalette(const PictureImage& image) {
    bool used[16] = {};
    for (uint8_t index : image.indices) used[index & 0x0F] = true;

    PngPalette palette;
    int highest = 0;
    for (int r = 0; r < 16; ++r) {
        if (!used[r]) continue;
        highest = r;
        int entry = -1;
        for (size_t e = 0; e < palette.entries.size(); ++e) {
            if (palette.entries[e] == image.rgb[r]) entry = static_cast<int>(e);
        }
        if (entry < 0) {
            entry = static_cast<int>(palette.entries.size());
            palette.entries.push_back(image.rgb[r]);
        }
        palette.entryOfIndex[r] = static_cast<uint8_t>(entry);
    }
    if (palette.entries.empty()) palette.entries.push_back(image.rgb[0]);  // no pixels at all
    if (palette.entries.size() <= 2) {
        palette.bitDepth = 1;
    } else if (palette.entries.size() <= 4) {
        palette.bitDepth = 2;
    } else {
        palette.bitDepth = 4;
        palette.entries.assign(image.rgb.begin(), image.rgb.begin() + highest + 1);
        for (int r = 0; r < 16; ++r) palette.entryOfIndex[r] = static_cast<uint8_t>(r);
    }
    return palette;
}

namespace {

// The libpng part alone: it reports failures by a long jump, so nothing here owns memory.
bool WriteWithLibpng(const PictureImage& image, const PngShape& shape, const PngPalette& palette, uint8_t* row,
                     size_t rowBytes, std::vector<uint8_t>* png) {
    const uint32_t width = static_cast<uint32_t>(image.width * shape.scaleX);
    const uint32_t height = static_cast<uint32_t>(image.height * shape.scaleY);
    const int depth = palette.bitDepth;
    const int perByte = 8 / depth;

    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (writer == nullptr) return false;
    png_infop info = png_create_info_struct(writer);
    if (info == nullptr || setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, png, AppendToVector, FlushNothing);
    png_set_compression_level(writer, kCompressionLevel);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(writer, info, width, height, depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_color plte[16];
    for (size_t e = 0; e < palette.entries.size(); ++e) {
        plte[e].red = static_cast<png_byte>(palette.entries[e] >> 16);
        plte[e].green = static_cast<png_byte>(palette.entries[e] >> 8);
        plte[e].blue = static_cast<png_byte>(palette.entries[e]);
    }
    png_set_PLTE(writer, info, plte, static_cast<int>(palette.entries.size()));
    if (shape.densityX != 0 && shape.densityY != 0) {
        png_set_pHYs(writer, info, shape.densityX, shape.densityY, PNG_RESOLUTION_UNKNOWN);
    }
    png_write_info(writer, info);

    for (int y = 0; y < image.height; ++y) {
        // Pack one picture row, each pixel repeated scaleX times, most significant bits first.
        for (size_t i = 0; i < rowBytes; ++i) row[i] = 0;
        uint32_t column = 0;
        const uint8_t* source = &image.indices[static_cast<size_t>(y) * image.width];
        for (int x = 0; x < image.width; ++x) {
            const uint8_t entry = palette.entryOfIndex[source[x] & 0x0F];
            for (int r = 0; r < shape.scaleX; ++r, ++column) {
                const int shift = 8 - depth * static_cast<int>(column % perByte + 1);
                row[column / perByte] |= static_cast<uint8_t>(entry << shift);
            }
        }
        for (int r = 0; r < shape.scaleY; ++r) png_write_row(writer, row);
    }
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return true;
}

}  // namespace

bool EncodePng(const PictureImage& image, const PngShape& shape, std::vector<uint8_t>& png, std::string& error) {
    const PngPalette palette = ChoosePngPalette(image);
    const size_t width = static_cast<size_t>(image.width) * shape.scaleX;
    const size_t perByte = static_cast<size_t>(8 / palette.bitDepth);
    std::vector<uint8_t> row((width + perByte - 1) / perByte);
    png.clear();
    png.reserve(16 * 1024);
    if (!WriteWithLibpng(image, shape, palette, row.data(), row.size(), &png)) {
        error = "the PNG encoder failed";
        return false;
    }
    return true;
}
