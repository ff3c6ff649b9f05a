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
        : "+a"(registers.ax), "+b"(registers.bx), "+c"(registers.cx), "+d"(registers.dx),
          "+S"(registers.si), "+D"(registers.di), "=@ccc"(carry)
        :
        : "memory");
    return carry;
}
