// native_look.cpp — expanding an MGE picture's data bytes into 320 x 200 pixels and their colours.
#include "converter/native_look.h"

#include <cerrno>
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

bool ExpandRuns(PictureSource& source, uint8_t* data, std::array<bool, 256>& used, size_t& filled) {
    // The viewer keeps the length in 32 bits: a larger file looks as long as 2^31 - 1 bytes.
    const uint64_t size = source.Size();
    const int64_t length = size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                               ? std::numeric_limits<int32_t>::max()
                               : static_cast<int64_t>(size);
    // The pairs come from the span of the picture in memory; only a pair across the window's end
    // (a file over 64 KB) is copied out.
    const uint8_t* bytes = nullptr;
    size_t available = 0;
    uint64_t spanOffset = 0;
    auto readPair = [&](uint64_t offset, uint8_t pair[2]) -> bool {
        if (bytes == nullptr || offset < spanOffset || offset + 2 > spanOffset + available) {
            bytes = source.Span(offset, available);
            spanOffset = offset;
            if (bytes == nullptr) return false;
            if (available < 2) {
                bytes = nullptr;
                pair[0] = pair[1] = 0;
                return source.Read(offset, pair, 2) >= 0;
            }
        }
        pair[0] = bytes[offset - spanOffset];
        pair[1] = bytes[offset - spanOffset + 1];
        return true;
    };
    DecoderState state;
    StartDecoder(state);
    filled = 0;
    for (;;) {
        if (!(state.position + 2 < length)) return true;
        uint8_t pair[2];
        if (!readPair(static_cast<uint64_t>(state.position) - 1, pair)) return false;
        state.count = pair[0];
        state.value = pair[1];
        state.position += 2;
        if (state.done == 1 || (state.count == 0 && state.value == 0)) return true;
        const uint8_t value = pair[1];
        if (state.count > 0) used[value] = true;
        // A run that ends inside its row: no row end, so nothing for AdvancePosition to do. A short
        // one is one 16-byte store: what it writes past the run lies where the next runs write, or
        // is put back to 0 at the end (the runs fill the data bytes from the first on, without gaps).
        if (state.x + state.count <= kScreenLastColumn) {
            uint8_t* at = &data[state.y * kDataBytesPerRow + state.x];
            if (state.count <= kShortRun) {
                std::memset(at, value, kShortRun);
            } else {
                std::memset(at, value, static_cast<size_t>(state.count));
            }
            state.x = static_cast<int16_t>(state.x + state.count);
            filled += static_cast<size_t>(state.count);
            continue;
        }
        int16_t steps = state.count;
        while (steps > 0 && state.done == 0) {
            const int16_t rowLeft = static_cast<int16_t>(kScreenLastColumn + 1 - state.x);
            const int16_t stretch = steps < rowLeft ? steps : rowLeft;
            std::memset(&data[state.y * kDataBytesPerRow + state.x], value, static_cast<size_t>(stretch));
            state.x = static_cast<int16_t>(state.x + stretch);
            steps = static_cast<int16_t>(steps - stretch);
            filled += static_cast<size_t>(stretch);
            // Inside a row AdvancePosition would only set done to 0 again from the unchanged row.
            if (state.x > kScreenLastColumn) AdvancePosition(state);
        }
    }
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
