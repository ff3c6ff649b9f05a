// mge_bytes.cpp — an MGE file's 51 header bytes laid out field by field, the data after them.
#include "tests/support/mge_bytes.h"

#include "picture/mge_layout.h"

std::vector<uint8_t> MgeFileBytes(const std::vector<uint8_t>& palette, uint8_t paletteType, uint8_t compression,
                                  const std::string& title, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes(kPictureDataPosition - 1, 0);
    for (size_t i = 0; i < palette.size() && i < static_cast<size_t>(kPaletteBytes); ++i)
        bytes[kPalettePosition - 1 + i] = palette[i];
    bytes[kPaletteTypePosition - 1] = paletteType;
    bytes[kCompressionPosition - 1] = compression;
    for (size_t i = 0; i < title.size() && i < static_cast<size_t>(kTitleLength); ++i) {
        bytes[kTitlePosition - 1 + i] = static_cast<uint8_t>(title[i]);
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}
