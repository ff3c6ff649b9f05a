// video_bios.h — the one seam to the video BIOS: the register block and the software-interrupt 10h call.
#pragma once

#include <stdint.h>

// Eight 16-bit words in this order; AH/AL etc. are the upper/lower bytes of the first four.
struct RegisterBlock {
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
    uint16_t bp;
    uint16_t si;
    uint16_t di;
    uint16_t flags;
};

// Flags bits that the call takes from `in`: CF PF AF ZF SF TF IF DF OF.
constexpr uint16_t kDefinedFlagBits = 0x0FD5;

// Loads AX..DI and the masked flags from `in`, issues INT 10h, stores them into `out`.
// `in` is read whole before anything is written, so `in` and `out` may be one block.
// Implemented by the platform layer (the real BIOS on DOS, the emulated Tandy on the host and in the page).
void CallVideoBios(const RegisterBlock& in, RegisterBlock& out);
