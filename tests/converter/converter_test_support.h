// converter_test_support.h — running mgeconv, writing MGE fixtures and reading PNGs back for the tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/indexed_png.h"
#include "tests/support/scratch_folder.h"

// --- Running the converter ---

struct RunResult {
    int status = -1;         // exit status, or 128 + signal
    std::string out;         // standard output
    std::string err;         // standard error
    uint64_t bytesRead = 0;  // what the process read with read(2) and friends (/proc/PID/io rchar)
};

// Runs mgeconv with `arguments` in folder `cwd` (empty: the test's own), standard input from `stdinPath`.
RunResult RunConverter(const std::vector<std::string>& arguments, const std::string& cwd = "",
                       const std::string& stdinPath = "/dev/null");

// Runs a shell command line with $MGECONV set to the converter (for redirections such as >/dev/full).
RunResult RunShell(const std::string& commandLine, const std::string& cwd = "");

// --- Fixtures ---

// The bytes of an MGE picture: 51 header bytes, then `data` from position 52.
struct MgeFixture {
    std::array<uint8_t, 16> palette{};
    uint8_t paletteType = 0;
    uint8_t compression = 0;
    std::string title;  // up to 32 bytes; shorter ones are ended by 00h
    std::vector<uint8_t> data;

    // Appends (count, value) pairs.
    MgeFixture& Runs(const std::vector<std::pair<uint8_t, uint8_t>>& pairs);
    std::vector<uint8_t> Bytes() const;
};

// A picture of one data byte, `value`, throughout (its two nibbles' registers side by side), register
// 1 white and register 2 red on the RGB monitor: the plain picture of the tests of what is written.
std::vector<uint8_t> PlainPicture(uint8_t value = 0x12);

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool FileExists(const std::string& path);

// --- PNGs ---

// A PNG mgeconv wrote: a pixel's palette index, and its colour as 0xRRGGBB.
struct PngPicture : IndexedPng {
    uint8_t index(uint32_t x, uint32_t y) const { return at(x, y); }
    uint32_t rgb(uint32_t x, uint32_t y) const { return palette.at(index(x, y)); }
};

// The name mgeconv gives the PNG of a picture named STEM.mge in `look`: STEM.png for the native
// look, STEM-tandy.png for the Tandy look (--look tandy or viewer).
std::string PngNameInLook(const std::string& stem, const std::string& look);

// Reads a palette PNG; fails the calling test (and returns false) when it is not one.
bool ReadPng(const std::string& path, PngPicture& picture);

// --- Colours, from the documentation of the looks ---

// Colour numbers 0 to 15 of the Tandy 1000 as 0xRRGGBB.
extern const uint32_t kTandyRgb[16];
// The viewer's palette-type-0 translation of palette bytes 0 to 63.
extern const uint8_t kTypeZeroColours[64];
// The RGB-monitor colour of a palette byte, bits 5 to 0 read as R1 G1 B1 R0 G0 B0, each level 0, 55h, AAh or FFh.
uint32_t MonitorRgb(uint8_t byte);
