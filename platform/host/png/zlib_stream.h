// zlib_stream.h — bytes held whole packed into one zlib stream by libdeflate, the host's one compressor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// libdeflate's levels: 0 (stored) to 12 (smallest, slowest).
constexpr int kLowestZlibStreamLevel = 0;
constexpr int kHighestZlibStreamLevel = 12;

// Packs `length` bytes at `data` into `packed` (replacing what it held) at libdeflate's `level`
// (0, stored, to 12, smallest). False when the compressor cannot be had (no memory).
bool PackZlibStream(const uint8_t* data, size_t length, int level, std::vector<uint8_t>& packed);
