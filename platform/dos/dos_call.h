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

// What function 40h gave back: the carry flag, and AX (the bytes written, or the error code).
struct DosWriteResult {
    bool failed;
    uint16_t ax;
};

// Function 40h: writes `count` bytes from `bytes` (in this program's segment) to handle `handle`.
inline DosWriteResult DosWriteHandle(uint16_t handle, const void* bytes, uint16_t count) {
    DosRegisters registers{0x4000, handle, count, static_cast<uint16_t>(reinterpret_cast<uintptr_t>(bytes)), 0, 0};
    const bool failed = CallDos(registers);
    return {failed, registers.ax};
}

// A far address as an interrupt vector holds it.
struct FarAddress {
    uint16_t offset;
    uint16_t segment;
};

// Function 35h: where interrupt `number` points now.
FarAddress GetInterruptVector(uint8_t number);

// Function 25h: points interrupt `number` at `handler`, anywhere in memory.
void SetInterruptVector(uint8_t number, FarAddress handler);

// Function 25h: points interrupt `number` at `handler`, code of this program's own segment.
void PointInterruptAt(uint8_t number, void (*handler)());
