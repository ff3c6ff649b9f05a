// picture_header.h — the MGE header fields the viewer checks and shows, and their reader.
#pragma once

#include <stdint.h>

#include "picture/mge_layout.h"
#include "picture/picture_file.h"
#include "runtime/byte_string.h"

struct PictureHeader {
    int16_t paletteType = 0;
    int16_t compression = 0;
    ByteString title;
    bool titleTerminated = true;
};

// Reads paletteType, then compression, and (only when compression is 0) the title.
void ReadPictureHeader(PictureFile& file, PictureHeader& header);

// Reads the title into `header`: the bytes from position 20 up to the first 00h within the 32
// title bytes (titleTerminated false when there is none). ReadPictureHeader reads it so for a
// standard picture; a shower of other pictures reads theirs by the same rule.
void ReadPictureTitle(PictureFile& file, PictureHeader& header);
