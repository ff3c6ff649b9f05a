// console_dos.cpp — console text through DOS handle 1, cleared through the BIOS when it is the screen.
#include "platform/console.h"

#include "platform/dos/dos_call.h"
#include "platform/dos/standard_handles.h"

namespace {

constexpr uint16_t kStandardOutput = 1;

// INT 10h for the clear; BP is kept since some BIOSes change it during a scroll.
uint16_t Bios(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx) {
    asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
                 : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx)
                 :
                 : "memory", "cc", "si", "di");
    return ax;
}

}  // namespace

void ConsoleClear() {
    // Redirected output has no screen to clear.
    if (!StandardOutputIsConsole()) return;
    uint16_t page = 0;
    uint16_t state = 0x0F00;
    asm volatile("pushl %%ebp\n\tint $0x10\n\tpopl %%ebp"
                 : "+a"(state), "=b"(page)
                 :
                 : "memory", "cc", "cx", "dx", "si", "di");
    const uint16_t columns = static_cast<uint16_t>(state >> 8);
    const uint16_t activePage = static_cast<uint16_t>(page & 0xFF00);
    Bios(0x0600, 0x0700, 0x0000, static_cast<uint16_t>(0x1800 | ((columns - 1) & 0xFF)));
    Bios(0x0200, activePage, 0, 0x0000);
}

void ConsoleWrite(const uint8_t* text, int16_t length) {
    if (length > 0) DosWriteHandle(kStandardOutput, text, static_cast<uint16_t>(length));
}

void ConsoleLineEnd() {
    static const uint8_t kLineEnd[2] = {0x0D, 0x0A};
    DosWriteHandle(kStandardOutput, kLineEnd, 2);
}
