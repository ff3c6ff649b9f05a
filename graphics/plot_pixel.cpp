// plot_pixel.cpp — PlotPixel: one pixel through BIOS function 0Ch; colours 128-255 combine by exclusive-or.
#include "graphics/graphics.h"
#include "platform/video_bios.h"

void PlotPixel(int16_t& x, int16_t& y, int16_t& colour) {
    RegisterBlock registers = {};
    registers.ax = static_cast<uint16_t>(0x0C00 + colour);
    registers.bx = 0;
    registers.cx = static_cast<uint16_t>(x);
    registers.dx = static_cast<uint16_t>(y);
    CallVideoBios(registers, registers);
}
