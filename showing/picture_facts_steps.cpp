// picture_facts_steps.cpp — the header, the palette bytes and an untitled picture's title, read through PictureFile.
#include "showing/picture_facts_steps.h"

#include "showing/served_file.h"

void ReadPictureFactsSteps(void* context) {
    PictureFactsSteps& s = *static_cast<PictureFactsSteps*>(context);
    s.file.Open(ByteString(kServedPicturePath));
    ReadPictureHeader(s.file, s.header);
    for (int k = 0; k < 16; ++k) s.palette[k] = s.file.ReadByte(kPalettePosition + k);
    if (s.header.compression != 0) ReadPictureTitle(s.file, s.header);
    s.file.Close();
}
