// picture_header.h — the MGE header fields the viewer checks and shows, and their reader.
#pragma once

#include <stdint.h>

#include "runtime/byte_string.h"
#include "picture/picture_file.h"

// File positions (1-based) of the MGE layout.
constexpr int32_t kPalettePosition = 2;       // 16 palette bytes, positions 2 to 17
constexpr int32_t kPaletteTypePosition = 18;
constexpr int32_t kCompressionPosition = 19;
constexpr int32_t kTitlePosition = 20;        // 32 title bytes, positions 20 to 51
constexpr int32_t kTitleLength = 32;
constexpr int32_t kPictureDataPosition = 52;

struct PictureHeader {
    int16_t paletteType = 0;
    int16_t compression = 0;
    ByteString title;
    bool titleTerminated = true;
};

// Reads paletteType, then compression, and (only when compression is 0) the title.
void ReadPictureHeader(PictureFile& file, PictureHeader& header);
