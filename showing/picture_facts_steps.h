// picture_facts_steps.h — the core's steps that read the served picture's facts, for every front end (freestanding).
#pragma once

#include <stdint.h>

#include "picture/picture_file.h"
#include "picture/picture_header.h"

// Filled inside the core steps: plain data only, as a failure leaves them by a long jump (or the
// page's throw).
struct PictureFactsSteps {
    PictureFile file;
    PictureHeader header;
    uint8_t palette[16];
};

// Opens the served picture (served_file.h), reads its header with ReadPictureHeader and its 16
// palette bytes with the viewer's own reader, and closes it. For a picture the viewer refuses
// (compression byte nonzero), which ReadPictureHeader leaves untitled, the title is read by the
// same rule (ReadPictureTitle). `context` is a PictureFactsSteps.
void ReadPictureFactsSteps(void* context);
