// png_writer.h — the one palette-indexed PNG writer (libdeflate), for the viewer's screen, the saved view and mgeconv.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/png/zlib_stream.h"

// The compression levels of the image data, and the level taken when none is asked for.
constexpr int kLowestPngLevel = kLowestZlibStreamLevel;
constexpr int kHighestPngLevel = kHighestZlibStreamLevel;
constexpr int kDefaultPngLevel = 6;

// What the PNG holds and how hard its image data is compressed.
struct IndexedPngLayout {
    uint32_t width = 0;  // pixels across and down
    uint32_t height = 0;
    int bitDepth = 8;                   // 1, 2, 4 or 8 bits a palette index
    const uint32_t* palette = nullptr;  // PLTE entries as 0xRRGGBB
    int paletteSize = 0;                // 1 to 256 entries
    // pHYs, which every PNG carries: pixels per unit across and down (unit unknown), so that a
    // pixel 5 wide and 3 tall has 3 across and 5 down; 1 and 1 for square pixels.
    uint32_t densityX = 1;
    uint32_t densityY = 1;
    // libdeflate's level for the image data: 0 (stored) to 12 (smallest, slowest).
    int compressionLevel = kDefaultPngLevel;
};

// Gives row `y` (0 first) packed at the layout's depth, leftmost pixel in the high bits; the
// pointer must stay valid until the next call. `context` is what WriteIndexedPng was given.
using IndexedPngRow = const uint8_t* (*)(void* context, uint32_t y);

// Takes the PNG's bytes as they are made; false when they cannot be kept (the writing then stops).
using PngBytesSink = bool (*)(void* context, const uint8_t* bytes, size_t length);

// The most bytes of rows (each with its filter byte) compressed whole, in one libdeflate call.
constexpr size_t kLargestWholeImage = 64u << 20;

// Encodes the image into `png` (replacing what it held): rows unfiltered, the image data one zlib
// stream from libdeflate in one IDAT chunk. False with the reason in `error`.
bool WriteIndexedPng(const IndexedPngLayout& layout, IndexedPngRow row, void* context, std::vector<uint8_t>& png,
                     std::string& error);

// Encodes the image handing the bytes to `sink` as they are made. An image whose rows take more
// than kLargestWholeImage bytes is compressed as it is asked for, a row at a time, by zlib's
// streaming deflate, so that one of any size is never held whole. False with the reason in `error`.
bool WriteIndexedPng(const IndexedPngLayout& layout, IndexedPngRow row, void* context, PngBytesSink sink,
                     void* sinkContext, std::string& error);
