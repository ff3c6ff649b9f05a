// png_encoding.cpp — palette choice, packing at 1, 2 or 4 bits, and writing through libpng into memory.
#include "converter/png_encoding.h"

#include <csetjmp>
#include <png.h>
#include <zlib.h>

namespace {

// zlib settings for the picture rows, measured on a thousand varied pictures: level 1 packs them
// within 6 % of level 3 (and 16 % of level 6) in fewer instructions; run-length-only matching is no
// faster here and packs far worse; a smaller hash (memory level 6) saves clearing 48 KB a picture
// and costs nothing for rows of at most 32 KB.
constexpr int kCompressionLevel = 1;
constexpr int kStrategy = Z_DEFAULT_STRATEGY;
constexpr int kMemLevel = 6;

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
    bool seen[256] = {};
    for (uint8_t pair : image.packed) seen[pair] = true;
    bool used[16] = {};
    for (int pair = 0; pair < 256; ++pair) {
        if (seen[pair]) used[pair >> 4] = used[pair & 0x0F] = true;
    }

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
    png_set_compression_strategy(writer, kStrategy);
    png_set_compression_mem_level(writer, kMemLevel);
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

    // The PLTE entries of a picture byte's two pixels, side by side at the PNG's depth.
    uint8_t pairBits[256];
    for (int pair = 0; pair < 256; ++pair) {
        pairBits[pair] = static_cast<uint8_t>(palette.entryOfIndex[pair >> 4] << depth | palette.entryOfIndex[pair & 0x0F]);
    }

    for (int y = 0; y < image.height; ++y) {
        const uint8_t* source = image.Row(y);
        const uint8_t* packedRow = row;
        if (depth == 4 && shape.scaleX == 1) {
            packedRow = source;  // at 4 bits the PLTE index is the register: the row as it stands
        } else if (shape.scaleX == 1) {
            // 1 or 2 bits: each picture byte gives 2 x depth bits, gathered left to right.
            uint32_t bits = 0;
            int held = 0;
            size_t out = 0;
            for (size_t i = 0; i < image.BytesPerRow(); ++i) {
                bits = bits << (2 * depth) | pairBits[source[i]];
                held += 2 * depth;
                if (held >= 8) {
                    held -= 8;
                    row[out++] = static_cast<uint8_t>(bits >> held);
                }
            }
            if (held > 0) row[out] = static_cast<uint8_t>(bits << (8 - held));
        } else {
            // Each pixel repeated scaleX times, most significant bits first.
            for (size_t i = 0; i < rowBytes; ++i) row[i] = 0;
            uint32_t column = 0;
            for (int x = 0; x < image.width; ++x) {
                const uint8_t index = (x & 1) == 0 ? source[x / 2] >> 4 : source[x / 2] & 0x0F;
                const uint8_t entry = palette.entryOfIndex[index];
                for (int r = 0; r < shape.scaleX; ++r, ++column) {
                    const int shift = 8 - depth * static_cast<int>(column % perByte + 1);
                    row[column / perByte] |= static_cast<uint8_t>(entry << shift);
                }
            }
        }
        for (int r = 0; r < shape.scaleY; ++r) png_write_row(writer, packedRow);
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
