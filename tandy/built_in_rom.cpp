// built_in_rom.cpp — the built-in ROM image: a short jump over a text naming the machine, then zeros.
#include "tandy/built_in_rom.h"

namespace {

constexpr char kText[] = "Tandy 1000 (emulated): picvue machine ROM";
constexpr uint16_t kTextOffset = 3;
static_assert(kTextOffset + sizeof kText <= kBuiltInRomSize, "the text and the jump's landing fit in the image");

}  // namespace

uint8_t BuiltInRomByte(uint16_t offset) {
    if (offset == 0) return 0xEB;          // jmp short past the text
    if (offset == 1) return sizeof kText;  // to just past its last character
    if (offset == 2) return 0x90;
    if (offset >= kTextOffset && offset < kTextOffset + sizeof kText - 1)
        return static_cast<uint8_t>(kText[offset - kTextOffset]);
    return 0;
}
