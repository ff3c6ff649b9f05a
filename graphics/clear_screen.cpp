// clear_screen.cpp — ClearWindow and ClearScreen: blanking text rows 0-24, columns 0-79, then the background.
#include "graphics/graphics.h"
#include "platform/video_bios.h"

void ClearWindow(int16_t& colour) {
    RegisterBlock registers = {};
    registers.ax = 0x0600;
    // The BIOS takes the blank attribute from BH, the colour's upper byte.
    registers.bx = static_cast<uint16_t>(colour);
    registers.cx = 0x0000;
    registers.dx = 0x184F;
    CallVideoBios(registers, registers);
}

void ClearScreen(int16_t& colour) {
    ClearWindow(colour);
    SetBackgroundColor(colour);
}
