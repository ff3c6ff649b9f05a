// native_expansion.cpp — the pairs read straight from the picture in memory, a row's stretch at a time.
#include "showing/native_expansion.h"

#include "picture/decoder.h"
#include "picture/mge_layout.h"
#include "showing/served_file.h"

namespace {

// A run's steps are taken a stretch of one row at a time: between row ends AdvancePosition only
// sets done to 0 again from the unchanged row, so it is entered only at a row's end; a run that
// passes the last row draws no more, and the decode ends after the next pair is fetched.
// Runs this long or shorter are written with one store of this many bytes; the data holds as many
// bytes past its 32000.
constexpr int kShortRun = kDataSlack;

void Fill(uint8_t* at, uint8_t value, size_t count) { __builtin_memset(at, value, count); }

// The data bytes of one run from `at` on: a run that ends inside its row has no row end, so
// nothing for AdvancePosition to do; one that reaches the row's end is taken a row's stretch at a
// time, AdvancePosition moving to the next row (and setting done past the last).
struct RunWriter {
    uint8_t* data;
    uint8_t* at;      // the next data byte: row y, column x
    uint8_t* rowEnd;  // the end of row y
    int y = 0;
    bool done = false;

    void Write(uint8_t count, uint8_t value) {
        if (count < rowEnd - at) {
            // A short run is one 16-byte store: what it writes past the run lies where the next
            // runs write, or is put back to 0 at the end (the runs fill the data bytes from the
            // first on, without gaps).
            if (count <= kShortRun) {
                Fill(at, value, kShortRun);  // one store of a constant size
            } else {
                Fill(at, value, count);
            }
            at += count;
            return;
        }
        int steps = count;
        while (steps > 0 && !done) {
            const int rowLeft = static_cast<int>(rowEnd - at);
            const int stretch = steps < rowLeft ? steps : rowLeft;
            Fill(at, value, static_cast<size_t>(stretch));
            at += stretch;
            steps -= stretch;
            if (at == rowEnd) NextRow();
        }
    }

    void NextRow() {
        DecoderState state;
        state.x = static_cast<int16_t>(kScreenLastColumn + 1);
        state.y = static_cast<int16_t>(y);
        AdvancePosition(state);
        y = state.y;
        done = state.done != 0;
        at = data + y * kDataBytesPerRow + state.x;
        rowEnd = data + (y + 1) * kDataBytesPerRow;
    }

    // Data bytes written so far (the runs leave no gaps).
    size_t Filled() const { return done ? kDataBytes : static_cast<size_t>(at - data); }
};

}  // namespace

bool ExpandNativeRuns(const NativeBytes& source, uint8_t* data, bool* used) {
    for (int v = 0; v < 256; ++v) used[v] = false;
    const int64_t length = ServedLength(source.size);
    DecoderState state;
    StartDecoder(state);
    RunWriter writer{data, data + state.y * kDataBytesPerRow + state.x, data + (state.y + 1) * kDataBytesPerRow};
    writer.done = state.done != 0;
    int64_t position = state.position;
    // The pairs come from the span of the picture in memory: `bytes` holds the file's bytes from
    // `spanOffset` up to `spanEnd`; only a pair across a span's end (a file over a window) is read
    // apart.
    const uint8_t* bytes = nullptr;
    int64_t spanOffset = 0;
    int64_t spanEnd = 0;
    for (;;) {
        // The pairs that lie in the span, before the length's end and before done: straight from
        // memory. Done changes only at a row's end.
        const int64_t last = length - 4 < spanEnd - 2 ? length - 4 : spanEnd - 2;  // the last pair's offset
        if (!writer.done && bytes != nullptr && position - 1 >= spanOffset && position - 1 <= last) {
            const uint8_t* pair = bytes + (position - 1 - spanOffset);
            const uint8_t* const lastPair = bytes + (last - spanOffset);
            bool ended = false;
            uint8_t* at = writer.at;
            const uint8_t* rowEnd = writer.rowEnd;
            while (pair <= lastPair) {
                const unsigned count = pair[0];
                const uint8_t value = pair[1];
                pair += 2;
                // The common pair: 1 to 16 bytes that end inside the row, one 16-byte store.
                if (count - 1u < static_cast<unsigned>(kShortRun) && static_cast<ptrdiff_t>(count) < rowEnd - at) {
                    used[value] = true;
                    Fill(at, value, kShortRun);
                    at += count;
                    continue;
                }
                if (count == 0) {
                    if (value == 0) {
                        ended = true;
                        break;
                    }
                    continue;
                }
                used[value] = true;
                writer.at = at;
                writer.Write(static_cast<uint8_t>(count), value);
                at = writer.at;
                rowEnd = writer.rowEnd;
                if (writer.done) break;
            }
            writer.at = at;
            position = spanOffset + (pair - bytes) + 1;
            if (ended) break;
        }
        // One pair by the general rules: the length's end, a read of the file, done.
        if (!(position + 2 < length)) break;
        const int64_t offset = position - 1;
        uint8_t count;
        uint8_t value;
        if (bytes != nullptr && offset >= spanOffset && offset + 2 <= spanEnd) {
            count = bytes[offset - spanOffset];
            value = bytes[offset - spanOffset + 1];
        } else {
            size_t available = 0;
            bytes = source.span(source.context, static_cast<uint64_t>(offset), available);
            if (bytes == nullptr) return false;
            spanOffset = offset;
            spanEnd = offset + static_cast<int64_t>(available);
            if (available >= 2) {
                count = bytes[0];
                value = bytes[1];
            } else {
                // A pair across the span's end: its value byte from the next span (0 past the end).
                count = available == 1 ? bytes[0] : 0;
                size_t more = 0;
                const uint8_t* next = source.span(source.context, static_cast<uint64_t>(offset + 1), more);
                if (next == nullptr) return false;
                value = more > 0 ? next[0] : 0;
                bytes = nullptr;
                spanEnd = 0;
            }
        }
        position += 2;
        if (writer.done || (count == 0 && value == 0)) break;
        if (count == 0) continue;
        used[value] = true;
        writer.Write(count, value);
    }
    const size_t filled = writer.Filled();
    if (filled < static_cast<size_t>(kDataBytes)) {
        Fill(data + filled, 0, kDataBytes - filled);  // what the data did not reach
        used[0] = true;
    }
    Fill(data + kDataBytes, 0, kDataSlack);  // the short runs' stores past the end
    return true;
}

int32_t CopyNativeDataBytes(const NativeBytes& source, uint8_t* data) {
    int32_t copied = 0;
    while (copied < kDataBytes) {
        size_t available = 0;
        const uint8_t* bytes =
            source.span(source.context, static_cast<uint64_t>(kPictureDataPosition - 1 + copied), available);
        if (bytes == nullptr) return -1;
        if (available == 0) break;
        const size_t left = static_cast<size_t>(kDataBytes - copied);
        const size_t take = available < left ? available : left;
        __builtin_memcpy(data + copied, bytes, take);
        copied += static_cast<int32_t>(take);
    }
    if (copied < kDataBytes) Fill(data + copied, 0, static_cast<size_t>(kDataBytes - copied));
    return copied;
}

void NativeColours(Monitor monitor, const uint8_t* paletteBytes, uint32_t* colours) {
    for (int k = 0; k < 16; ++k) colours[k] = MonitorColour(monitor, paletteBytes[k]);
}
