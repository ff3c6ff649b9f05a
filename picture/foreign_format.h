// foreign_format.h — what a file plainly is when it is no MGE picture: text, or another format by its signature.
#pragma once

#include <stddef.h>
#include <stdint.h>

// An MGE header has no signature, and the viewer accepts any bytes, so only what is plainly
// something else is named: a file whose first 51 bytes (the header, or the whole of a shorter
// file) are text, with no byte below 20h but tab, line feed, vertical tab, form feed, carriage
// return and escape (a picture's palette type and compression bytes are 00h or 01h, and its
// palette bytes 0 to 63), or one that begins with the signature of a common other format (PNG,
// GIF, JPEG, BMP, ZIP, gzip, PDF, ELF: each has a byte above 63 among positions 2 to 4, where a
// picture keeps palette bytes). `head` holds the file's first `headLength` bytes. Returns null for
// a possible picture, else what the file is: "text", "a PNG picture", ...
const char* ForeignFormat(const uint8_t* head, size_t headLength, uint64_t fileSize);
