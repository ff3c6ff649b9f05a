// decode_picture.cpp — StartDecoder and DecodePicture: the run-length data drawn pixel by pixel as it is read.
#include "graphics/graphics.h"
#include "picture/decoder.h"
#include "picture/picture_header.h"

void StartDecoder(DecoderState& state) {
    state.x = 0;
    state.y = 0;
    state.position = kPictureDataPosition;
    state.done = 0;
}

void DecodePicture(PictureFile& file) {
    const int32_t length = file.Length();
    DecoderState state;
    StartDecoder(state);
    for (;;) {
        FetchRun(file, length, state);
        if (state.done == 1) return;
        // The run takes all its steps even when a step passes the last row; only the next
        // fetch looks at done again.
        const int16_t steps = state.count;
        for (int16_t step = 0; step < steps; ++step) {
            if (state.y <= kScreenLastRow) {
                int16_t x = state.x;
                int16_t y = state.y;
                int16_t colour = state.value;
                PlotPixel(x, y, colour);
            }
            state.x = static_cast<int16_t>(state.x + 1);
            AdvancePosition(state);
        }
    }
}
