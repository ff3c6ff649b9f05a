// picture_header.h — the MGE header fields the viewer checks and shows, and their reader.
#pragma once

#include <stdint.h>

#include "runtime/byte_string.h"
#include "picture/mge_layout.h"
#include "picture/picture_file.h"

struct PictureHeader {
    int16_t paletteType = 0;
    int16_t compression = 0;
    ByteString title;
    bool titleTerminated = true;
};

// Reads paletteType, then compression, and (only when compression is 0) the title.
void ReadPictureHeader(PictureFile& file, PictureHeader& header);
