// picture_facts.cpp — reading an MGE header through the core's PictureFile and ReadPictureHeader.
#include "showing/picture_facts.h"

#include "showing/core_run.h"
#include "showing/served_picture.h"
#include "picture/picture_file.h"
#include "picture/picture_header.h"

namespace {

// Filled inside the core steps: plain data only, as a failure leaves by a long jump.
struct HeaderSteps {
    PictureFile file;
    PictureHeader header;
    uint8_t palette[16];
    uint8_t rawTitle[kTitleLength];
    int16_t rawTitleLength;
    bool rawTitleTerminated;
};

void ReadHeaderSteps(void* context) {
    HeaderSteps& s = *static_cast<HeaderSteps*>(context);
    s.file.Open(ByteString(kServedPictureName));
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

}  // namespace

bool ReadPictureFacts(PictureSource& source, PictureFacts& facts, std::string& error) {
    static HeaderSteps steps;  // large (byte strings): kept off the stack
    steps = HeaderSteps{};
    if (!RunCoreStepsOn(source, ReadHeaderSteps, &steps, error)) return false;
    facts.fileSize = source.Size();
    facts.paletteType = steps.header.paletteType;
    facts.compression = steps.header.compression;
    for (int k = 0; k < 16; ++k) facts.palette[k] = steps.palette[k];
    if (steps.header.compression == 0) {
        facts.title.assign(reinterpret_cast<const char*>(steps.header.title.chars),
                           static_cast<size_t>(steps.header.title.length));
        facts.titleTerminated = steps.header.titleTerminated;
    } else {
        facts.title.assign(reinterpret_cast<const char*>(steps.rawTitle), static_cast<size_t>(steps.rawTitleLength));
        facts.titleTerminated = steps.rawTitleTerminated;
    }
    return true;
}
