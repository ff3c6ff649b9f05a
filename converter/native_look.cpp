// native_look.cpp — expanding an MGE picture's data bytes into 320 x 200 pixels and their colours.
#include "converter/native_look.h"

#include "converter/core_run.h"
#include "converter/served_picture.h"
#include "picture/decoder.h"
#include "picture/palette.h"
#include "picture/picture_file.h"
#include "picture/picture_header.h"
#include "tandy/tandy_adapter.h"

namespace {

// Filled inside the core steps: plain data only, as a failure leaves by a long jump.
struct ExpandSteps {
    PictureFile file;
    bool compressed;
    uint8_t data[kDataBytes];  // data byte (x, y) at y * 160 + x; 0 where the data does not reach
};

// The viewer's decode loop with each run's value byte kept as a data byte instead of plotted:
// the same fetches, the same end tests, the same cut at the last row. A run's steps are taken a
// stretch of one row at a time: between row ends AdvancePosition only sets done again from the
// unchanged row, so entering it after the stretch's last step is entering it after every step.
void ExpandRuns(ExpandSteps& s) {
    const int32_t length = s.file.Length();
    DecoderState state;
    StartDecoder(state);
    for (;;) {
        FetchRun(s.file, length, state);
        if (state.done == 1) return;
        int16_t steps = state.count;
        while (steps > 0) {
            const int16_t rowLeft = static_cast<int16_t>(kScreenLastColumn + 1 - state.x);
            const int16_t stretch = steps < rowLeft ? steps : rowLeft;
            if (state.y <= kScreenLastRow) {
                uint8_t* at = &s.data[state.y * kDataBytesPerRow + state.x];
                for (int16_t i = 0; i < stretch; ++i) at[i] = static_cast<uint8_t>(state.value);
            }
            state.x = static_cast<int16_t>(state.x + stretch);
            AdvancePosition(state);
            steps = static_cast<int16_t>(steps - stretch);
        }
    }
}

void RunExpandSteps(void* context) {
    ExpandSteps& s = *static_cast<ExpandSteps*>(context);
    s.file.Open(ByteString(kServedPictureName));
    if (s.compressed) {
        ExpandRuns(s);
    } else {
        for (int32_t i = 0; i < kDataBytes; ++i) s.data[i] = s.file.ReadByte(kPictureDataPosition + i);
    }
    s.file.Close();
}

}  // namespace

uint32_t RgbMonitorColour(uint8_t paletteByte) {
    auto channel = [paletteByte](int highBit, int lowBit) -> uint32_t {
        const uint32_t high = (paletteByte >> highBit) & 1u;
        const uint32_t low = (paletteByte >> lowBit) & 1u;
        return (2 * high + low) * 85;
    };
    return channel(5, 2) << 16 | channel(4, 1) << 8 | channel(3, 0);
}

std::array<uint32_t, 16> NativePaletteColours(int paletteType, const std::array<uint8_t, 16>& paletteBytes) {
    std::array<uint32_t, 16> colours{};
    int16_t current = 0;
    for (int k = 0; k < 16; ++k) {
        if (paletteType == 0) {
            colours[k] = RgbMonitorColour(paletteBytes[k]);
        } else {
            current = TranslatePaletteByte(static_cast<int16_t>(paletteType), paletteBytes[k], current);
            colours[k] = TandyColourRgb(static_cast<uint8_t>(current & 0x0F));
        }
    }
    return colours;
}

bool RenderNativeLook(PictureSource& source, const PictureFacts& facts, PictureImage& image, std::string& error,
                      std::string& warning) {
    static ExpandSteps steps;  // 32 KB: kept off the stack
    steps.file = PictureFile{};
    steps.compressed = facts.compression == 0;
    for (uint8_t& byte : steps.data) byte = 0;

    if (!RunCoreStepsOn(source, RunExpandSteps, &steps, error)) return false;

    constexpr uint64_t kUncompressedSize = kPictureDataPosition - 1 + kDataBytes;
    if (!steps.compressed && source.Size() < kUncompressedSize) {
        warning = "uncompressed picture data ends after " +
                  std::to_string(source.Size() > kPictureDataPosition - 1 ? source.Size() - (kPictureDataPosition - 1) : 0) +
                  " of 32000 bytes; the rest is left 0";
    }

    image.width = kNativeWidth;
    image.height = kNativeHeight;
    image.pixelWidth = 5;
    image.pixelHeight = 6;
    image.packed.assign(steps.data, steps.data + kDataBytes);  // the data bytes are the pixels
    image.rgb = NativePaletteColours(facts.paletteType, facts.palette);
    return true;
}
