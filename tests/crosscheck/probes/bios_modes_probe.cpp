// bios_modes_probe.cpp — BIOSMODE.COM: measures what the video BIOS does in modes 0 to 6 and prints it.
//
// Run it with output redirected (BIOSMODE > MODES.TXT). For each mode it shows what a mode set does
// to display memory and what 0Fh and the BIOS data area then report, which bytes 0Ch writes and what
// 0Dh reads back in the graphics modes 4, 5 and 6, what 09h draws, which bytes 06h blanks, and what
// the pixel calls do in the text modes 0 to 3. dosbox_findings.md holds what it showed under DOSBox.
#include <stdint.h>

#include "platform/dos/far_memory.h"
#include "tests/crosscheck/probes/probe_output.h"

namespace {

uint16_t ReadFarWord(uint16_t segment, uint16_t offset) {
    return static_cast<uint16_t>(ReadFarByte(segment, offset) |
                                 (ReadFarByte(segment, static_cast<uint16_t>(offset + 1)) << 8));
}

// " FIRST-LAST=WORD" for each run of equal words in B800:0000-7FFF, at most 10 runs.
void MemoryRuns() {
    int shown = 0;
    uint32_t start = 0;
    uint16_t value = ReadFarWord(kScreen, 0);
    for (uint32_t offset = 2; offset <= 0x8000 && shown < 10; offset += 2) {
        const uint16_t next = offset < 0x8000 ? ReadFarWord(kScreen, static_cast<uint16_t>(offset)) : 0;
        if (offset < 0x8000 && next == value) continue;
        Text(" ");
        Hex(start, 4);
        Text("-");
        Hex(offset - 1, 4);
        Text("=");
        Hex(value, 4);
        ++shown;
        start = offset;
        value = next;
    }
    LineEnd();
}

void ModeLine(uint16_t mode, const char* what) {
    Text("mode ");
    Hex(mode, 2);
    Text(" ");
    Text(what);
}

void ModeSet(uint16_t mode) {
    FillMemory(0x55);
    Bios(mode);
    ModeLine(mode, "set over 55h: 0Fh AX=");
    Hex(Bios(0x0F00), 4);
    Text(" BDA mode ");
    Hex(ReadFarByte(0x40, 0x49), 2);
    Text(" columns ");
    Hex(ReadFarWord(0x40, 0x4A), 4);
    Text(" page size ");
    Hex(ReadFarWord(0x40, 0x4C), 4);
    Text(", memory:");
    MemoryRuns();
    FillMemory(0x55);
    Bios(static_cast<uint16_t>(0x80 | mode));
    ModeLine(mode, "set with bit 7 over 55h: 0Fh AX=");
    Hex(Bios(0x0F00), 4);
    Text(", memory:");
    MemoryRuns();
}

// 0Ch at (x, y) with AL = `colour` on a screen of `fill` bytes: the bytes it changed and what 0Dh reads.
void Plot(uint16_t mode, uint16_t x, uint16_t y, uint8_t colour, uint8_t fill) {
    Bios(mode);
    FillMemory(fill);
    Bios(static_cast<uint16_t>(0x0C00 | colour), 0, x, y);
    ModeLine(mode, "over ");
    Hex(fill, 2);
    Text(" 0Ch (");
    Hex(x, 3);
    Text(",");
    Hex(y, 2);
    Text(") AL=");
    Hex(colour, 2);
    Text(": 0Dh AX=");
    Hex(Bios(0x0D00, 0, x, y), 4);
    Text(", bytes:");
    BytesOtherThan(fill);
}

// 09h with `character` and `attribute` at row 1, column 2, over a screen of `fill` bytes.
void Character(uint16_t mode, uint8_t fill, uint8_t character, uint8_t attribute, uint16_t count) {
    Bios(mode);
    FillMemory(fill);
    Bios(0x0200, 0, 0, 0x0102);
    Bios(static_cast<uint16_t>(0x0900 | character), attribute, count);
    ModeLine(mode, "over ");
    Hex(fill, 2);
    Text(" 09h char ");
    Hex(character, 2);
    Text(" BL=");
    Hex(attribute, 2);
    Text(" CX=");
    Hex(count, 1);
    Text(" at (1,2), cursor then ");
    Hex(ReadFarWord(0x40, 0x50), 4);
    Text(", bytes:");
    BytesOtherThan(fill);
}

void Scroll(uint16_t mode, uint8_t blank) {
    Bios(mode);
    FillMemory(0x55);
    Bios(0x0600, static_cast<uint16_t>(blank << 8), 0x0000, 0x184F);
    ModeLine(mode, "0600h BH=");
    Hex(blank, 2);
    Text(" DX=184Fh over 55h:");
    MemoryRuns();
}

}  // namespace

extern "C" [[noreturn]] void PicvueDosStart() {
    for (uint16_t mode = 0; mode <= 6; ++mode) ModeSet(mode);
    for (uint16_t mode = 4; mode <= 6; ++mode) {
        const uint16_t right = mode == 6 ? 639 : 319;
        Plot(mode, 0, 0, 1, 0x00);
        Plot(mode, 1, 0, 2, 0x00);
        Plot(mode, 3, 0, 3, 0x00);
        Plot(mode, 4, 0, 1, 0x00);
        Plot(mode, 7, 0, 1, 0x00);
        Plot(mode, 8, 0, 1, 0x00);
        Plot(mode, 0, 1, 3, 0x00);
        Plot(mode, 5, 2, 2, 0x00);
        Plot(mode, right, 199, 1, 0x00);
        Plot(mode, right, 199, 3, 0x00);
        Plot(mode, 1, 0, 0x81, 0xFF);  // exclusive-or
        Plot(mode, 1, 0, 0x82, 0x00);
        Plot(mode, 1, 0, 0x17, 0x00);  // colours above the mode's
        Plot(mode, 1, 0, 0x06, 0xFF);
        Plot(mode, right + 1, 0, 1, 0x00);  // just past the right edge
        Plot(mode, 0, 200, 1, 0x00);        // just below the bottom
        Character(mode, 0x00, 'A', 0x03, 1);
        Character(mode, 0xFF, 'A', 0x01, 1);
        Character(mode, 0xFF, 'A', 0x81, 1);
        Character(mode, 0x00, 'A', 0x02, 3);
        Character(mode, 0x00, 0xDB, 0x01, 1);  // a full block: the glyph's top line
        Scroll(mode, 0x03);
        Scroll(mode, 0xAA);
    }
    for (uint16_t mode = 0; mode <= 3; ++mode) {
        Plot(mode, 3, 5, 9, 0x55);
        Character(mode, 0x55, 'A', 0x1E, 1);
        Character(mode, 0x55, 'A', 0x9E, 3);
        Scroll(mode, 0x1E);
        Scroll(mode, 0x00);
    }
    Bios(0x0003);
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00)) : "memory");
    __builtin_unreachable();
}
