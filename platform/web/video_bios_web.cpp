// video_bios_web.cpp — the page's INT 10h: the emulated Tandy 1000's BIOS on the page's adapter,
// or, while values are collected, each pixel write kept as its raw colour byte.
#include "platform/video_bios.h"
#include "platform/web/page_machine.h"
#include "tandy/tandy_bios.h"

namespace {

constexpr uint16_t kWritePixel = 0x0C;
constexpr uint16_t kCollectedWidth = 160;
constexpr uint16_t kCollectedHeight = 200;

}  // namespace

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) {
    uint8_t* values = CollectedPixelValues();
    if (values == nullptr) {
        RunVideoBios(PageAdapter(), in, out);
        return;
    }
    if ((in.ax >> 8) == kWritePixel && in.cx < kCollectedWidth && in.dx < kCollectedHeight) {
        values[in.dx * kCollectedWidth + in.cx] = static_cast<uint8_t>(in.ax & 0xFF);
    }
    out = in;
}
