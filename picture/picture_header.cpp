// picture_header.cpp — ReadPictureHeader: palette type, compression and the title of an MGE file.
#include "picture/picture_header.h"

void ReadPictureHeader(PictureFile& file, PictureHeader& header) {
    header.paletteType = file.ReadByte(kPaletteTypePosition);
    header.compression = file.ReadByte(kCompressionPosition);
    header.title = ByteString();
    header.titleTerminated = true;
    if (header.compression != 0) return;  // refused by the driver; the title is not read
    ReadPictureTitle(file, header);
}

void ReadPictureTitle(PictureFile& file, PictureHeader& header) {
    header.title = ByteString();
    header.titleTerminated = true;
    // The title ends at the first 00h; the bytes after it are never read.
    for (int32_t position = kTitlePosition; position < kTitlePosition + kTitleLength; ++position) {
        const uint8_t byte = file.ReadByte(position);
        if (byte == 0x00) return;
        AppendChar(header.title, byte);
    }
    header.titleTerminated = false;
}
