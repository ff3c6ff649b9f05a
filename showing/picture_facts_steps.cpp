// picture_facts_steps.cpp — the header, the palette bytes and an untitled picture's title, read through PictureFile.
#include "showing/picture_facts_steps.h"

#include "showing/served_file.h"

void ReadPictureFactsSteps(void* context) {
    PictureFactsSteps& s = *static_cast<PictureFactsSteps*>(context);
    s.file.Open(ByteString(kServedPicturePath));
    ReadPictureHeader(s.file, s.header);
    for (int k = 0; k < 16; ++k) s.palette[k] = s.file.ReadByte(kPalettePosition + k);
    s.rawTitleLength = 0;
    s.rawTitleTerminated = true;
    if (s.header.compression != 0) {
        s.rawTitleTerminated = false;
        for (int32_t position = kTitlePosition; position < kTitlePosition + kTitleLength; ++position) {
            const uint8_t byte = s.file.ReadByte(position);
            if (byte == 0x00) {
                s.rawTitleTerminated = true;
                break;
            }
            s.rawTitle[s.rawTitleLength++] = byte;
        }
    }
    s.file.Close();
}
