// probe_output.cpp — the BIOS probes' one INT 10h call, their output through DOS handle 1 and their memory fills.
#include "tests/crosscheck/probes/probe_output.h"

#include "platform/dos/dos_call.h"
#include "platform/dos/far_memory.h"

uint16_t Bios(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
                 : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx)
                 :
                 : "cc", "memory", "si", "di");
    return ax;
}

void Out(const char* text, uint16_t length) { DosWriteHandle(1, text, length); }

void Text(const char* text) {
    uint16_t length = 0;
    while (text[length] != '\0') ++length;
    Out(text, length);
}

void Hex(uint32_t value, int digits) {
    char text[8];
    for (int i = digits - 1; i >= 0; --i) {
        text[i] = "0123456789ABCDEF"[value & 15];
        value >>= 4;
    }
    Out(text, static_cast<uint16_t>(digits));
}

void LineEnd() { Out("\r\n", 2); }

void FillMemory(uint8_t value) {
    for (uint32_t offset = 0; offset < 0x8000; ++offset) WriteFarByte(kScreen, static_cast<uint16_t>(offset), value);
}

void BytesOtherThan(uint8_t usual) {
    int shown = 0;
    for (uint32_t offset = 0; offset < 0x8000 && shown < 16; ++offset) {
        const uint8_t value = ReadFarByte(kScreen, static_cast<uint16_t>(offset));
        if (value == usual) continue;
        Text(" ");
        Hex(offset, 4);
        Text("=");
        Hex(value, 2);
        ++shown;
    }
    LineEnd();
}
