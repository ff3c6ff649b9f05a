// fetch_run.cpp — FetchRun: the next (count, value) pair of the picture data, or the end.
#include "picture/decoder.h"

void FetchRun(PictureFile& file, int32_t length, DecoderState& state) {
    // A pair is fetched only while position + 2 lies below the length, so the file's last
    // complete pair is never drawn. position + 2 cannot overflow: it starts at 52 and stays
    // below the length while it grows.
    if (!(state.position + 2 < length)) {
        state.done = 1;
        return;
    }
    state.count = file.ReadByte(state.position);
    state.position = state.position + 1;
    state.value = file.ReadByte(state.position);
    state.position = state.position + 1;
    if (state.count == 0 && state.value == 0) state.done = 1;
}
