// bios_call.h — one INT 10h call of the emulated BIOS from a test, with the other registers 0.
#pragma once

#include <cstdint>

#include "platform/video_bios.h"

inline RegisterBlock CallBios(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    RegisterBlock block = {ax, bx, cx, dx, 0, 0, 0, 0};
    CallVideoBios(block, block);
    return block;
}
