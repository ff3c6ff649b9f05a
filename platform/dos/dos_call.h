// dos_call.h — one DOS function call (software interrupt 21h) with the general registers in and out.
#pragma once

#include <stdint.h>

// The registers a DOS function takes and returns; DS and ES stay the program's own segment.
struct DosRegisters {
    uint16_t ax;
    uint16_t bx;
    uint16_t cx;
    uint16_t dx;
    uint16_t si;
    uint16_t di;
};

// Issues INT 21h with `registers` and writes back what DOS returns; true when the carry flag came
// back set (the function failed and AX holds its error code).
bool CallDos(DosRegisters& registers);
