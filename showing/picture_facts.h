// picture_facts.h — the header of an MGE picture as the viewer's own reader gives it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "showing/picture_source.h"

struct PictureFacts {
    uint64_t fileSize = 0;
    int paletteType = 0;                // position 18
    int compression = 0;                // position 19: 0 for the standard compressed picture
    std::array<uint8_t, 16> palette{};  // positions 2 to 17
    std::string title;                  // positions 20 on, up to the first 00h (raw bytes)
    bool titleTerminated = true;        // false when all 32 title bytes are non-zero
};

struct PictureFactsSteps;

// The facts that ReadPictureFactsSteps (picture_facts_steps.h) left in `steps`, for a file of
// `fileSize` bytes.
void TakePictureFacts(const PictureFactsSteps& steps, uint64_t fileSize, PictureFacts& facts);

// Reads the header of the opened `source` with ReadPictureHeader. The viewer stops reading at a
// nonzero compression byte; for such a picture the title is read here by the same rule (up to
// the first 00h within positions 20 to 51). False with a reason in `error` when a read failed.
bool ReadPictureFacts(PictureSource& source, PictureFacts& facts, std::string& error);
