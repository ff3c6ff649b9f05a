// tandy_machine.cpp — the machine's power-on state and its built-in ROM image.
#include "tandy/tandy_machine.h"

#include "tandy/built_in_rom.h"

TandyMachine::TandyMachine() { ResetTandyMachine(*this); }

void ResetTandyMachine(TandyMachine& machine) {
    ResetTandyAdapter(machine.adapter);
    machine.rom = BuiltInTandyRom();
}

std::vector<uint8_t> BuiltInTandyRom() {
    std::vector<uint8_t> image(kBuiltInRomSize);
    for (uint16_t offset = 0; offset < kBuiltInRomSize; ++offset) image[offset] = BuiltInRomByte(offset);
    return image;
}

uint8_t ReadMachineRom(const TandyMachine& machine, uint16_t offset) {
    return offset < machine.rom.size() ? machine.rom[offset] : 0;
}
