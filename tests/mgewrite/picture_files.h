// picture_files.h — PNG and GIF files written by the tests (libpng, giflib), and running mgewrite --from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

// A picture of 0xRRGGBB pixels, row 0 first.
struct TestPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgb;

    uint32_t& at(int x, int y) { return rgb[static_cast<size_t>(y) * width + x]; }
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// Writes `picture` as an RGB PNG; false on failure.
bool WriteTestPng(const std::string& path, const TestPicture& picture);
// Writes a GIF of `frames` frames of `picture` (at most 256 colours).
bool WriteTestGif(const std::string& path, const TestPicture& picture, int frames = 1);

// Runs mgewrite with `arguments`, and mgeconv with `arguments` (from the build tree).
ProgramResult RunMgewrite(const std::vector<std::string>& arguments);
ProgramResult RunMgeconv(const std::vector<std::string>& arguments);

// The pixels of a PNG (any kind) as 0xRRGGBB; an empty picture when it cannot be read.
TestPicture ReadPicture(const std::string& path);
