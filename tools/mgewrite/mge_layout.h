// mge_layout.h — what goes into an MGE file, and laying it out byte by byte.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "picture/mge_layout.h"
#include "tools/mgewrite/run_length.h"

struct MgeDescription {
    uint8_t firstByte = 0;                         // position 1, which the viewer never reads
    std::array<uint8_t, kPaletteBytes> palette{};  // positions 2 to 17
    uint8_t paletteType = 0;                       // position 18
    uint8_t compression = 0;                       // position 19
    std::array<uint8_t, kTitleLength> title{};     // positions 20 to 51, zero-padded
    std::vector<RunPair> pairs;                    // from position 52
    bool endPair = true;                           // (0, 0) after the pairs
    std::vector<uint8_t> appended;                 // raw bytes after everything else
    std::optional<uint64_t> length;                // cut (or zero-extend, sparsely) the file to this length
};

// The file's bytes, in order: header, pairs, end pair, appended bytes. `length` is not applied
// here: the writer cuts or extends the file (an extension stays a hole on disk).
std::vector<uint8_t> LayOutMge(const MgeDescription& description);
