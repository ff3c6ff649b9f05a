// read_pixel.cpp — ReadPixel: the colour of one pixel through BIOS function 0Dh.
#include "graphics/graphics.h"
#include "platform/video_bios.h"

void ReadPixel(int16_t& x, int16_t& y, int16_t& colour) {
    RegisterBlock registers = {};
    registers.ax = 0x0D00;
    registers.bx = 0;
    registers.cx = static_cast<uint16_t>(x);
    registers.dx = static_cast<uint16_t>(y);
    CallVideoBios(registers, registers);
    colour = static_cast<int16_t>(registers.ax & 0x00FF);
}
