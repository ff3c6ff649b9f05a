// bios_probe.cpp — BIOSPROB.COM: measures what the video BIOS does in modes 8, 9 and 10 and prints it.
//
// Run it with output redirected (BIOSPROB > PROBE.TXT). It checks where function 0Ch puts a pixel,
// what function 0Dh reads back and which memory it reads, what 09h does to a cell's background,
// which bytes 06h blanks, and whether a mode set keeps display memory. dosbox_findings.md holds
// what it showed under DOSBox.
#include <stdint.h>

#include "platform/dos/far_memory.h"
#include "tests/crosscheck/probes/probe_output.h"

namespace {

void Fill(uint16_t mode, uint8_t colour) {
    for (uint32_t offset = 0; offset < 0x8000; ++offset) {
        uint8_t value = static_cast<uint8_t>(colour * 0x11);
        if (mode == 10) value = (offset & 1) ? ((colour & 2) ? 0xFF : 0) : ((colour & 1) ? 0xFF : 0);
        WriteFarByte(kScreen, static_cast<uint16_t>(offset), value);
    }
}

// The pixel as display memory holds it, in the layout 0Ch writes.
uint8_t Pixel(uint16_t mode, uint16_t x, uint16_t y) {
    const uint16_t banks = mode == 8 ? 2 : 4;
    const uint16_t line = mode == 8 ? 80 : 160;
    const uint16_t base = static_cast<uint16_t>((y % banks) * 0x2000 + (y / banks) * line);
    if (mode == 10) {
        const uint16_t offset = static_cast<uint16_t>(base + (x / 8) * 2);
        const uint8_t bit = static_cast<uint8_t>(7 - (x & 7));
        return static_cast<uint8_t>(((ReadFarByte(kScreen, offset) >> bit) & 1) |
                                    (((ReadFarByte(kScreen, static_cast<uint16_t>(offset + 1)) >> bit) & 1) << 1));
    }
    const uint8_t byte = ReadFarByte(kScreen, static_cast<uint16_t>(base + x / 2));
    return (x & 1) ? (byte & 15) : static_cast<uint8_t>(byte >> 4);
}

void PlotAndRead(uint16_t mode, uint16_t x, uint16_t y, uint8_t colour) {
    Bios(mode);
    Fill(mode, 0);
    Bios(static_cast<uint16_t>(0x0C00 | colour), 0, x, y);
    Text("mode ");
    Hex(mode, 2);
    Text(" 0Ch (");
    Hex(x, 3);
    Text(",");
    Hex(y, 2);
    Text(")=");
    Hex(colour, 1);
    Text(" 0Dh gives AX=");
    Hex(Bios(0x0D00, 0, x, y), 4);
    Text(", bytes:");
    BytesOtherThan(0);
}

// 0Ch at (x, 0) with AL = `colour` over a screen whose bytes all hold `fill`; prints the first bytes.
void PlotOver(uint16_t mode, uint16_t x, uint8_t fill, uint8_t colour) {
    Bios(mode);
    FillMemory(fill);
    Bios(static_cast<uint16_t>(0x0C00 | colour), 0, x, 0);
    Text("mode ");
    Hex(mode, 2);
    Text(" over bytes ");
    Hex(fill, 2);
    Text(" 0Ch AL=");
    Hex(colour, 2);
    Text(" at (");
    Hex(x, 1);
    Text(",0): first bytes");
    for (uint16_t offset = 0; offset < 4; ++offset) {
        Text(" ");
        Hex(ReadFarByte(kScreen, offset), 2);
    }
    LineEnd();
}

// Which bytes of linear memory 00500h-BFFFFh (outside this program) change what 0Dh reads at (x, y).
void ReadSources(uint16_t mode, uint16_t x, uint16_t y) {
    Bios(mode);
    uint16_t ourSegment;
    asm("movw %%cs, %w0" : "=r"(ourSegment));
    const uint32_t ourStart = static_cast<uint32_t>(ourSegment) << 4;
    Text("mode ");
    Hex(mode, 2);
    Text(" 0Dh (");
    Hex(x, 3);
    Text(",");
    Hex(y, 2);
    Text(") reads from linear:");
    int shown = 0;
    for (uint32_t linear = 0x500; linear < 0xC0000 && shown < 8; ++linear) {
        if (linear >= ourStart && linear < ourStart + 0x10000) continue;
        const uint16_t segment = static_cast<uint16_t>(linear >> 4);
        const uint16_t offset = static_cast<uint16_t>(linear & 15);
        const uint8_t old = ReadFarByte(segment, offset);
        const uint16_t before = Bios(0x0D00, 0, x, y) & 0xFF;
        WriteFarByte(segment, offset, static_cast<uint8_t>(old ^ 0xFF));
        const uint16_t after = Bios(0x0D00, 0, x, y) & 0xFF;
        WriteFarByte(segment, offset, old);
        if (after == before) continue;
        Text(" ");
        Hex(linear, 5);
        ++shown;
    }
    if (shown == 0) Text(" nothing");
    LineEnd();
}

void CharacterCell(uint16_t mode, uint8_t background, uint8_t character, uint8_t attribute) {
    Bios(mode);
    Fill(mode, background);
    Bios(0x0200, 0, 0, 0x0102);
    Bios(static_cast<uint16_t>(0x0900 | character), attribute, 1);
    Text("mode ");
    Hex(mode, 2);
    Text(" over colour ");
    Hex(background, 1);
    Text(" 09h char ");
    Hex(character, 2);
    Text(" attribute ");
    Hex(attribute, 2);
    Text(", cell (1,2):");
    for (uint16_t y = 8; y < 16; ++y) {
        Text(" ");
        for (uint16_t x = 16; x < 24; ++x) Hex(Pixel(mode, x, y), 1);
    }
    LineEnd();
}

void ScrollRanges(uint16_t mode, uint8_t colour) {
    Bios(mode);
    FillMemory(0x55);
    Bios(0x0600, static_cast<uint16_t>(colour << 8), 0x0000, 0x184F);
    Text("mode ");
    Hex(mode, 2);
    Text(" 0600h BH=");
    Hex(colour, 2);
    Text(" over 55h: still 55h at");
    int32_t start = -1;
    for (uint32_t offset = 0; offset <= 0x8000; ++offset) {
        const bool kept = offset < 0x8000 && ReadFarByte(kScreen, static_cast<uint16_t>(offset)) == 0x55;
        if (kept && start < 0) start = static_cast<int32_t>(offset);
        if (!kept && start >= 0) {
            Text(" ");
            Hex(static_cast<uint32_t>(start), 4);
            Text("-");
            Hex(offset - 1, 4);
            start = -1;
        }
    }
    Text("; first bytes");
    for (uint16_t offset = 0; offset < 4; ++offset) {
        Text(" ");
        Hex(ReadFarByte(kScreen, offset), 2);
    }
    LineEnd();
}

}  // namespace

extern "C" [[noreturn]] void PicvueDosStart() {
    PlotAndRead(8, 3, 5, 9);
    PlotAndRead(8, 159, 199, 7);
    PlotAndRead(9, 3, 5, 9);
    PlotAndRead(10, 0, 0, 1);
    PlotAndRead(10, 0, 0, 2);
    PlotAndRead(10, 1, 0, 3);
    PlotAndRead(10, 8, 0, 3);
    PlotAndRead(10, 9, 1, 1);
    PlotAndRead(10, 9, 2, 2);
    PlotAndRead(10, 9, 3, 2);
    PlotAndRead(10, 639, 199, 3);
    // Colours above 15 (AL bits 4-6): where do the extra bits go?
    for (uint16_t mode = 8; mode <= 10; ++mode) {
        PlotOver(mode, 0, 0x00, 0x17);
        PlotOver(mode, 1, 0x00, 0x17);
        PlotOver(mode, 0, 0x00, 0x70);
        PlotOver(mode, 1, 0x00, 0x35);
        PlotOver(mode, 1, 0x66, 0x17);
        PlotOver(mode, 0, 0x66, 0x17);
        PlotOver(mode, 1, 0x66, 0x97);
        PlotOver(mode, 0, 0x66, 0xB7);
        PlotOver(mode, 3, 0x00, 0x45);
    }
    ReadSources(8, 3, 5);
    ReadSources(9, 3, 5);
    ReadSources(10, 9, 1);
    for (uint16_t mode = 8; mode <= 10; ++mode) {
        const uint8_t background = mode == 10 ? 1 : 5;
        const uint8_t foreground = mode == 10 ? 2 : 10;
        CharacterCell(mode, background, 'A', foreground);
        CharacterCell(mode, background, 'A', static_cast<uint8_t>(0x80 | foreground));
        CharacterCell(mode, background, ' ', foreground);
        ScrollRanges(mode, 3);
        ScrollRanges(mode, 0);
    }
    // Which half of a 32 KB mode's memory a 16 KB mode shows when entered with memory kept.
    Bios(9);
    for (uint32_t offset = 0; offset < 0x8000; ++offset)
        WriteFarByte(kScreen, static_cast<uint16_t>(offset), offset < 0x4000 ? 0x11 : 0x22);
    Bios(0x0088);
    Text("mode 09h, bytes 0000h-3FFFh 11h and 4000h-7FFFh 22h, then 88h: B800:0000 holds ");
    Hex(ReadFarByte(kScreen, 0), 2);
    Text(", B800:4000 holds ");
    Hex(ReadFarByte(kScreen, 0x4000), 2);
    WriteFarByte(kScreen, 0x0010, 0x33);
    Bios(0x0089);
    Text("; after 33h at 0010h and 89h: 0010h holds ");
    Hex(ReadFarByte(kScreen, 0x0010), 2);
    Text(", 4010h holds ");
    Hex(ReadFarByte(kScreen, 0x4010), 2);
    LineEnd();
    Bios(8);
    Fill(8, 5);
    Bios(0x0088);
    Text("mode 88h keeps memory: ");
    Hex(ReadFarByte(kScreen, 0x100), 2);
    Text(", 0Fh then gives AX=");
    Hex(Bios(0x0F00), 4);
    Bios(0x0008);
    Text("; mode 08h clears: ");
    Hex(ReadFarByte(kScreen, 0x100), 2);
    LineEnd();
    Bios(0x0003);
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00)) : "memory");
    __builtin_unreachable();
}
