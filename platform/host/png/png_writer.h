// png_writer.h — one palette-indexed PNG written with libpng into memory, for the viewer's screen and the converter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the PNG holds and how libpng packs it.
struct IndexedPngLayout {
    uint32_t width = 0;   // pixels across and down
    uint32_t height = 0;
    int bitDepth = 8;     // 1, 2, 4 or 8 bits a palette index
    const uint32_t* palette = nullptr;  // PLTE entries as 0xRRGGBB
    int paletteSize = 0;                // 1 to 256 entries
    // pHYs, which every PNG carries: pixels per unit across and down (unit unknown), so that a
    // pixel 5 wide and 3 tall has 3 across and 5 down; 1 and 1 for square pixels.
    uint32_t densityX = 1;
    uint32_t densityY = 1;
    // zlib's level, strategy and memory level for the image data.
    int compressionLevel = -1;  // -1: zlib's default level
    int compressionStrategy = 0;
    int compressionMemLevel = 8;
};

// Gives row `y` (0 first) packed at the layout's depth, leftmost pixel in the high bits; the
// pointer must stay valid until the next call. `context` is what WriteIndexedPng was given.
using IndexedPngRow = const uint8_t* (*)(void* context, uint32_t y);

// Takes the PNG's bytes as they are made; false when they cannot be kept (the writing then stops).
using PngBytesSink = bool (*)(void* context, const uint8_t* bytes, size_t length);

// Encodes the image into `png` (replacing what it held), rows unfiltered. False with libpng's
// reason in `error` when libpng fails.
bool WriteIndexedPng(const IndexedPngLayout& layout, IndexedPngRow row, void* context, std::vector<uint8_t>& png,
                     std::string& error);

// Encodes the image a row at a time, handing the bytes to `sink` as they are made, so that an
// image of any size is never held whole. False with the reason in `error`.
bool WriteIndexedPng(const IndexedPngLayout& layout, IndexedPngRow row, void* context, PngBytesSink sink,
                     void* sinkContext, std::string& error);
