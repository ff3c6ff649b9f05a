// native_look.cpp — expanding an MGE picture's data bytes into 320 x 200 pixels and their colours.
#include "showing/native_look.h"

#include <cerrno>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

#include "picture/decoder.h"
#include "picture/picture_header.h"

namespace {

// The viewer's decode loop with each run's value byte kept as a data byte instead of plotted, the
// pairs read straight from the picture in memory: the same end tests as FetchRun (a pair only while
// its position + 2 lies below the length, the pair (0, 0) ends), the same moves (AdvancePosition),
// the same cut at the last row. A run's steps are taken a stretch of one row at a time: between
// row ends AdvancePosition only sets done to 0 again from the unchanged row, so it is entered only
// at a row's end; a run that passes the last row draws no more, and the decode ends after the next
// pair is fetched.
// Runs this long or shorter are written with one store of this many bytes; `data` holds as many
// bytes past its 32000.
constexpr int kShortRun = 16;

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
                std::memset(at, value, kShortRun);  // one store of a constant size
            } else {
                std::memset(at, value, count);
            }
            at += count;
            return;
        }
        int steps = count;
        while (steps > 0 && !done) {
            const int rowLeft = static_cast<int>(rowEnd - at);
            const int stretch = steps < rowLeft ? steps : rowLeft;
            std::memset(at, value, static_cast<size_t>(stretch));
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

bool ExpandRuns(PictureSource& source, uint8_t* data, std::array<bool, 256>& used, size_t& filled) {
    // The viewer keeps the length in 32 bits: a larger file looks as long as 2^31 - 1 bytes.
    const uint64_t size = source.Size();
    const int64_t length = size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                               ? std::numeric_limits<int32_t>::max()
                               : static_cast<int64_t>(size);
    DecoderState state;
    StartDecoder(state);
    RunWriter writer{data, data + state.y * kDataBytesPerRow + state.x, data + (state.y + 1) * kDataBytesPerRow};
    writer.done = state.done != 0;
    int64_t position = state.position;
    // The pairs come from the span of the picture in memory: `bytes` holds the file's bytes from
    // `spanOffset` up to `spanEnd`; only a pair across the window's end (a file over 64 KB) is read
    // apart.
    const uint8_t* bytes = nullptr;
    int64_t spanOffset = 0;
    int64_t spanEnd = 0;
    for (;;) {
        // The pairs that lie in the span, before the length's end and before done: straight from
        // memory. Done changes only at a row's end.
        const int64_t last = std::min(length - 4, spanEnd - 2);  // the last pair's offset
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
                    std::memset(at, value, kShortRun);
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
            bytes = source.Span(static_cast<uint64_t>(offset), available);
            if (bytes == nullptr) return false;
            spanOffset = offset;
            spanEnd = offset + static_cast<int64_t>(available);
            if (available >= 2) {
                count = bytes[0];
                value = bytes[1];
            } else {
                uint8_t pair[2] = {0, 0};
                if (source.Read(static_cast<uint64_t>(offset), pair, 2) < 0) return false;
                count = pair[0];
                value = pair[1];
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
    filled = writer.Filled();
    return true;
}

}  // namespace

std::array<uint32_t, 16> NativePaletteColours(Monitor monitor, const std::array<uint8_t, 16>& paletteBytes) {
    std::array<uint32_t, 16> colours{};
    for (int k = 0; k < 16; ++k) colours[k] = MonitorColour(monitor, paletteBytes[k]);
    return colours;
}

bool RenderNativeLook(PictureSource& source, const PictureFacts& facts, Monitor monitor, PictureImage& image,
                      std::string& error, std::string& warning) {
    image.width = kNativeWidth;
    image.height = kNativeHeight;
    image.pixelWidth = 5;
    image.pixelHeight = 6;
    // The data bytes are the pixels; 0 where the data does not reach (and room for a short run's store).
    image.packed.assign(kDataBytes + kShortRun, 0);
    uint8_t* data = image.packed.data();

    bool read = true;
    if (facts.compression == 0) {
        size_t filled = 0;
        image.bytesUsed.fill(false);
        read = ExpandRuns(source, data, image.bytesUsed, filled);
        if (filled < static_cast<size_t>(kDataBytes)) {
            std::memset(data + filled, 0, kDataBytes - filled);  // what the data did not reach
            image.bytesUsed[0] = true;
        }
        image.bytesKnown = true;
    } else {
        // An uncompressed picture: its 32000 data bytes as they stand from position 52.
        const long got = source.Read(kPictureDataPosition - 1, data, kDataBytes);
        read = got >= 0;
        if (read && got < kDataBytes) {
            warning = "uncompressed picture data ends after " + std::to_string(got) +
                      " of 32000 bytes; the rest is left 0";
        }
    }
    image.packed.resize(kDataBytes);
    if (!read) {
        error = std::string("read failed: ") + std::strerror(source.ReadErrno() != 0 ? source.ReadErrno() : EIO);
        return false;
    }
    image.rgb = NativePaletteColours(monitor, facts.palette);
    return true;
}
