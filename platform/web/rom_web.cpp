// rom_web.cpp — the page's ROM at segment FC00h: a short jump over a text naming the machine.
#include "platform/rom.h"

namespace {

constexpr char kText[] = "Tandy 1000 (emulated): picvue web machine ROM";
constexpr uint16_t kTextOffset = 3;

}  // namespace

uint8_t ReadRomByte(uint16_t offset) {
    if (offset == 0) return 0xEB;  // jmp short past the text
    if (offset == 1) return sizeof kText;
    if (offset == 2) return 0x90;
    if (offset >= kTextOffset && offset < kTextOffset + sizeof kText - 1) return static_cast<uint8_t>(kText[offset - kTextOffset]);
    return 0;  // zeros to the end of the image and beyond
}
