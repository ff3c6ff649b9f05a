// png_encoding.cpp — palette choice, packing at 1, 2 or 4 bits, and the rows handed to the PNG writer.
#include "converter/png_encoding.h"

#include <array>

#include "platform/host/png/png_writer.h"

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
    std::array<bool, 256> seen = image.bytesUsed;
    if (!image.bytesKnown) {
        seen.fill(false);
        for (uint8_t pair : image.packed) seen[pair] = true;
    }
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

// What the writer asks for each PNG row: the picture's rows packed at the PNG's depth, each
// repeated scaleY times.
struct RowPacker {
    const PictureImage& image;
    const PngShape& shape;
    int depth;
    uint8_t pairBits[256];  // the PLTE entries of a picture byte's two pixels, side by side
    const uint8_t* entryOfIndex;
    std::vector<uint8_t> row;
    const uint8_t* packed = nullptr;  // the row last packed
};

const uint8_t* PackRow(void* context, uint32_t pngRow) {
    RowPacker& packer = *static_cast<RowPacker*>(context);
    if (pngRow % static_cast<uint32_t>(packer.shape.scaleY) != 0) return packer.packed;
    const PictureImage& image = packer.image;
    const int depth = packer.depth;
    const int perByte = 8 / depth;
    const int scaleX = packer.shape.scaleX;
    const uint8_t* source = image.Row(static_cast<int>(pngRow / static_cast<uint32_t>(packer.shape.scaleY)));
    uint8_t* row = packer.row.data();
    if (depth == 4 && scaleX == 1) {
        packer.packed = source;  // at 4 bits the PLTE index is the register: the row as it stands
        return packer.packed;
    }
    if (scaleX == 1) {
        // 1 or 2 bits: each picture byte gives 2 x depth bits, gathered left to right; whole output
        // bytes first (4 picture bytes at 1 bit, 2 at 2 bits), then what is left.
        const uint8_t* bitsOf = packer.pairBits;
        const size_t bytes = image.BytesPerRow();
        size_t i = 0;
        size_t out = 0;
        if (depth == 1) {
            for (; i + 4 <= bytes; i += 4) {
                row[out++] = static_cast<uint8_t>(bitsOf[source[i]] << 6 | bitsOf[source[i + 1]] << 4 |
                                                  bitsOf[source[i + 2]] << 2 | bitsOf[source[i + 3]]);
            }
        } else {
            for (; i + 2 <= bytes; i += 2) {
                row[out++] = static_cast<uint8_t>(bitsOf[source[i]] << 4 | bitsOf[source[i + 1]]);
            }
        }
        uint32_t bits = 0;
        int held = 0;
        for (; i < bytes; ++i) {
            bits = bits << (2 * depth) | packer.pairBits[source[i]];
            held += 2 * depth;
            if (held >= 8) {
                held -= 8;
                row[out++] = static_cast<uint8_t>(bits >> held);
            }
        }
        if (held > 0) row[out] = static_cast<uint8_t>(bits << (8 - held));
    } else {
        // Each pixel repeated scaleX times, most significant bits first.
        for (size_t i = 0; i < packer.row.size(); ++i) row[i] = 0;
        uint32_t column = 0;
        for (int x = 0; x < image.width; ++x) {
            const uint8_t index = (x & 1) == 0 ? source[x / 2] >> 4 : source[x / 2] & 0x0F;
            const uint8_t entry = packer.entryOfIndex[index];
            for (int r = 0; r < scaleX; ++r, ++column) {
                const int shift = 8 - depth * static_cast<int>(column % perByte + 1);
                row[column / perByte] |= static_cast<uint8_t>(entry << shift);
            }
        }
    }
    packer.packed = row;
    return packer.packed;
}

}  // namespace

bool EncodePng(const PictureImage& image, const PngShape& shape, int level, std::vector<uint8_t>& png,
               std::string& error) {
    const PngPalette palette = ChoosePngPalette(image);
    const size_t width = static_cast<size_t>(image.width) * shape.scaleX;
    const size_t perByte = static_cast<size_t>(8 / palette.bitDepth);
    RowPacker packer{image,
                     shape,
                     palette.bitDepth,
                     {},
                     palette.entryOfIndex,
                     std::vector<uint8_t>((width + perByte - 1) / perByte)};
    for (int pair = 0; pair < 256; ++pair) {
        packer.pairBits[pair] = static_cast<uint8_t>(palette.entryOfIndex[pair >> 4] << palette.bitDepth |
                                                     palette.entryOfIndex[pair & 0x0F]);
    }
    IndexedPngLayout layout;
    layout.width = static_cast<uint32_t>(width);
    layout.height = static_cast<uint32_t>(image.height * shape.scaleY);
    layout.bitDepth = palette.bitDepth;
    layout.palette = palette.entries.data();
    layout.paletteSize = static_cast<int>(palette.entries.size());
    layout.densityX = shape.densityX;
    layout.densityY = shape.densityY;
    layout.compressionLevel = level;
    png.reserve(16 * 1024);
    std::string reason;
    if (!WriteIndexedPng(layout, PackRow, &packer, png, reason)) {
        error = "the PNG encoder failed";
        return false;
    }
    return true;
}
