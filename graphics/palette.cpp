// palette.cpp — SetPaletteRegister, SetBorderColor and SetBackgroundColor: the colour registers of the adapter.
#include "graphics/graphics.h"
#include "platform/video_bios.h"

void SetPaletteRegister(int16_t& paletteRegister, int16_t& colour) {
    RegisterBlock registers = {};
    registers.ax = 0x1000;
    registers.bx = static_cast<uint16_t>(colour * 256 + paletteRegister);
    CallVideoBios(registers, registers);
}

void SetBorderColor(int16_t& colour) {
    RegisterBlock registers = {};
    registers.ax = 0x1001;
    registers.bx = static_cast<uint16_t>(colour * 256);
    CallVideoBios(registers, registers);
}

void SetBackgroundColor(int16_t& colour) {
    RegisterBlock registers = {};
    registers.ax = 0x0B00;
    registers.bx = static_cast<uint16_t>(colour);
    CallVideoBios(registers, registers);
}
