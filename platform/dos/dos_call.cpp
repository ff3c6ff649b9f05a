// dos_call.cpp — software interrupt 21h with the general registers in and out.
#include "platform/dos/dos_call.h"

bool CallDos(DosRegisters& registers) {
    bool carry;
    // BP, DS and ES are kept around the call: a few functions (59h) do not preserve them.
    asm volatile(
        "pushl %%ebp\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "int $0x21\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popl %%ebp"
        : "+a"(registers.ax), "+b"(registers.bx), "+c"(registers.cx), "+d"(registers.dx), "+S"(registers.si),
          "+D"(registers.di), "=@ccc"(carry)
        :
        : "memory");
    return carry;
}

FarAddress GetInterruptVector(uint8_t number) {
    FarAddress vector;
    uint16_t function = static_cast<uint16_t>(0x3500 | number);
    // Function 35h returns the vector in ES:BX.
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w0\n\tpopw %%es"
                 : "=r"(vector.segment), "=b"(vector.offset), "+a"(function)
                 :
                 : "memory");
    return vector;
}

void SetInterruptVector(uint8_t number, FarAddress handler) {
    // Function 25h takes the vector in DS:DX.
    asm volatile("pushw %%ds\n\tmovw %w0, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "r"(handler.segment), "d"(handler.offset), "a"(static_cast<uint16_t>(0x2500 | number))
                 : "memory");
}

void PointInterruptAt(uint8_t number, void (*handler)()) {
    // DS is this program's segment, which holds the handler.
    DosRegisters registers{static_cast<uint16_t>(0x2500 | number),
                           0,
                           0,
                           static_cast<uint16_t>(reinterpret_cast<uintptr_t>(handler)),
                           0,
                           0};
    CallDos(registers);
}
