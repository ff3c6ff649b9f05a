// decoder.h — the run-length decoder that places the picture's pixels on the mode 8 screen.
#pragma once

#include <stdint.h>

#include "picture/picture_file.h"

// The mode 8 screen: columns 0 to 159, rows 0 to 199.
constexpr int16_t kScreenLastColumn = 159;
constexpr int16_t kScreenLastRow = 199;

struct DecoderState {
    int16_t x = 0;
    int16_t y = 0;
    int32_t position = 0;
    int16_t done = 0;
    int16_t count = 0;
    int16_t value = 0;
};

// Fetches the next (count, value) pair, or sets done.
void FetchRun(PictureFile& file, int32_t length, DecoderState& state);
// Moves to the next pixel's place after a pixel step and sets done from the row.
void AdvancePosition(DecoderState& state);
// The decode's start: the top-left pixel, the first pair at position 52, not done.
void StartDecoder(DecoderState& state);
// Decodes the picture data (position 52 on) with one PlotPixel per pixel.
void DecodePicture(PictureFile& file);
