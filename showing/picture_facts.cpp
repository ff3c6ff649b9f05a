// picture_facts.cpp — the facts of a picture on the host: the core's own steps run on it, their results as host values.
#include "showing/picture_facts.h"

#include "showing/picture_facts_steps.h"
#include "showing/served_picture.h"

void TakePictureFacts(const PictureFactsSteps& steps, uint64_t fileSize, PictureFacts& facts) {
    facts.fileSize = fileSize;
    facts.paletteType = steps.header.paletteType;
    facts.compression = steps.header.compression;
    for (int k = 0; k < 16; ++k) facts.palette[k] = steps.palette[k];
    facts.title.assign(reinterpret_cast<const char*>(steps.header.title.chars),
                       static_cast<size_t>(steps.header.title.length));
    facts.titleTerminated = steps.header.titleTerminated;
}

bool ReadPictureFacts(PictureSource& source, PictureFacts& facts, std::string& error) {
    static PictureFactsSteps steps;  // large (byte strings): kept off the stack
    steps = PictureFactsSteps{};
    if (!RunCoreStepsOn(source, ReadPictureFactsSteps, &steps, error)) return false;
    TakePictureFacts(steps, source.Size(), facts);
    return true;
}
