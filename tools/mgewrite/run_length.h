// run_length.h — run-length encoding of a value-byte picture into (count, value) pairs.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/mgewrite/index_image.h"

struct RunPair {
    uint8_t count;
    uint8_t value;
};

// Runs of equal bytes in reading order (a run goes on across a row's end), at most 255 a pair;
// never a pair of count 0. No end pair is added.
std::vector<RunPair> EncodeRunLength(const IndexImage& image);
