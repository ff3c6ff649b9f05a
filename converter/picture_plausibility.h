// picture_plausibility.h — telling a file that is plainly not an MGE picture from one that may be.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// An MGE header has no signature, and the viewer accepts any bytes, so only what is plainly
// something else is refused: a file whose first 51 bytes (the header, or the whole of a shorter
// file) are text, with no byte below 20h but tab, line feed, vertical tab, form feed, carriage
// return and escape (a picture's palette type and compression bytes are 00h or 01h, and its
// palette bytes 0 to 63), or one that begins with the signature of a common other format (PNG,
// GIF, JPEG, BMP, ZIP, gzip, PDF, ELF: each has a byte above 63 among positions 2 to 4, where a
// picture keeps palette bytes). Returns true for a possible picture, otherwise false with what the
// file looks like instead ("text", "a PNG picture", ...) in `what`.
bool LooksLikeMgePicture(const uint8_t* head, size_t headLength, uint64_t fileSize, std::string& what);
