// mge_layout.h — where the fields of an MGE file lie: 1-based positions and sizes of the header.
#pragma once

#include <stdint.h>

// Positions (1-based) and sizes of the MGE header; position 1 is never read.
constexpr int32_t kPalettePosition = 2;  // 16 palette bytes, positions 2 to 17
constexpr int32_t kPaletteBytes = 16;    // one palette byte per palette register
constexpr int32_t kPaletteTypePosition = 18;
constexpr int32_t kCompressionPosition = 19;
constexpr int32_t kTitlePosition = 20;  // 32 title bytes, positions 20 to 51
constexpr int32_t kTitleLength = 32;
constexpr int32_t kPictureDataPosition = 52;  // (count, value) pairs from here to the end
