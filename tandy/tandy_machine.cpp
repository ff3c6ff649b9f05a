// tandy_machine.cpp — the machine's power-on state and its built-in ROM image.
#include "tandy/tandy_machine.h"

#include <cstring>

TandyMachine::TandyMachine() { ResetTandyMachine(*this); }

void ResetTandyMachine(TandyMachine& machine) {
    ResetTandyAdapter(machine.adapter);
    machine.rom = BuiltInTandyRom();
}

std::vector<uint8_t> BuiltInTandyRom() {
    static const char kText[] = "Tandy 1000 (emulated): picvue host machine ROM";
    std::vector<uint8_t> image(256, 0);
    image[0] = 0xEB;  // jmp short past the text
    image[1] = sizeof kText;
    image[2] = 0x90;
    std::memcpy(image.data() + 3, kText, sizeof kText - 1);
    return image;
}

uint8_t ReadMachineRom(const TandyMachine& machine, uint16_t offset) {
    return offset < machine.rom.size() ? machine.rom[offset] : 0;
}
