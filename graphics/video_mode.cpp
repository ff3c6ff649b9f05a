// video_mode.cpp — GetVideoMode, SetVideoMode and RestoreVideoMode: asking, entering and restoring the BIOS video mode.
#include "graphics/graphics.h"
#include "platform/video_bios.h"

void GetVideoMode(int16_t& mode) {
    RegisterBlock registers = {};
    registers.ax = 0x0F00;
    CallVideoBios(registers, registers);
    mode = static_cast<int16_t>(registers.ax & 0x00FF);
}

void SetVideoMode(int16_t& mode, int16_t& clearFlag) {
    if (mode < 8 || mode > 10) {
        mode = -1;
        return;
    }
    RegisterBlock registers = {};
    // AL bit 7 asks the BIOS to keep display memory; only a flag of exactly -1 clears it.
    registers.ax = static_cast<uint16_t>(clearFlag == -1 ? mode : mode + 0x80);
    CallVideoBios(registers, registers);
}

void RestoreVideoMode(int16_t& mode) {
    RegisterBlock registers = {};
    registers.ax = static_cast<uint16_t>(static_cast<uint16_t>(mode) & 0x00FF);
    CallVideoBios(registers, registers);
}
