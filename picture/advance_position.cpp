// advance_position.cpp — AdvancePosition: wrap to the next row after column 159, done past row 199.
#include "picture/decoder.h"

void AdvancePosition(DecoderState& state) {
    if (state.x > kScreenLastColumn) {
        state.x = 0;
        state.y = static_cast<int16_t>(state.y + 1);
    }
    state.done = state.y > kScreenLastRow ? 1 : 0;
}
