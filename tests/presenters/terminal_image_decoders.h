// terminal_image_decoders.h — the tests' own readers of what the image encoders write: base64 and sixel.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The bytes of standard base64 text (stops at the first character outside the alphabet).
std::vector<uint8_t> DecodeBase64(const std::string& text);

// A decoded sixel image: its raster size, the colour registers it defined and each pixel's register.
struct DecodedSixel {
    int width = 0;
    int height = 0;
    std::map<int, uint32_t> registers;  // register -> 0xRRGGBB from percent
    std::vector<int> pixels;            // register per pixel, -1 where nothing was drawn
};

// Decodes the subset of sixel that EncodeSixelImage writes (from its DCS to its ST): raster
// attributes, RGB colour definitions, colour selection, repeats, carriage return and next line.
// Malformed data fails the current test.
DecodedSixel DecodeSixel(const std::string& text);
