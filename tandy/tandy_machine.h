// tandy_machine.h — the emulated Tandy 1000 as one value: its video adapter and the ROM at FC00h, owned by whoever runs it.
#pragma once

#include <cstdint>
#include <vector>

#include "tandy/tandy_adapter.h"

// The whole machine as a program sees it through its seams: the video adapter (mode, palette,
// border, cursor, display memory) that its BIOS (tandy_bios.h) works on, and the ROM bytes from
// FC00:0000 on. The text glyphs the BIOS draws with (text_glyphs.h) are constant and shared by
// every machine. A new machine is in its power-on state with the built-in ROM.
struct TandyMachine {
    TandyAdapter adapter;
    std::vector<uint8_t> rom;  // FC00:0000 onward; offsets past the end read 0

    TandyMachine();
};

// Puts `machine` into its power-on state: the adapter as after ResetTandyAdapter, the built-in ROM.
void ResetTandyMachine(TandyMachine& machine);

// The built-in ROM image: a short jump over a text naming the machine (Tandy) at offset 3, then
// zeros to the end of its 256 bytes.
std::vector<uint8_t> BuiltInTandyRom();

// The ROM byte at FC00:offset (0 past the end of the image).
uint8_t ReadMachineRom(const TandyMachine& machine, uint16_t offset);
