// video_bios_dos.cpp — CallVideoBios through the machine's own INT 10h, every register in and out.
#include "platform/video_bios.h"

// The block the call loads from and stores into; the instructions address it by name, through CS
// (which equals DS in this program) so that a BIOS that changed DS cannot mislead the stores.
extern "C" {
__attribute__((used)) RegisterBlock picvueVideoBiosBlock;
}

// Function 0Fh reports the mode number. Some BIOSes (DOSBox's Tandy BIOS among them) hand back the
// keep-memory bit of the last mode set in AL as well (88h after AX = 0088h); the mode number is AL
// without it, which is what the toolkit's per-mode tables look up.
constexpr uint16_t kGetVideoModeFunction = 0x0F;
constexpr uint16_t kKeepMemoryBit = 0x0080;

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) {
    const bool modeQuery = (in.ax >> 8) == kGetVideoModeFunction;
    picvueVideoBiosBlock = in;
    picvueVideoBiosBlock.flags = static_cast<uint16_t>(in.flags & kDefinedFlagBits);
    asm volatile(
        "pushfl\n\t"
        "pushal\n\t"
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "movw picvueVideoBiosBlock+0, %%ax\n\t"
        "movw picvueVideoBiosBlock+2, %%bx\n\t"
        "movw picvueVideoBiosBlock+4, %%cx\n\t"
        "movw picvueVideoBiosBlock+6, %%dx\n\t"
        "movw picvueVideoBiosBlock+8, %%bp\n\t"
        "movw picvueVideoBiosBlock+10, %%si\n\t"
        "movw picvueVideoBiosBlock+12, %%di\n\t"
        "pushw picvueVideoBiosBlock+14\n\t"
        "popfw\n\t"
        "int $0x10\n\t"
        "pushfw\n\t"
        "movw %%ax, %%cs:picvueVideoBiosBlock+0\n\t"
        "movw %%bx, %%cs:picvueVideoBiosBlock+2\n\t"
        "movw %%cx, %%cs:picvueVideoBiosBlock+4\n\t"
        "movw %%dx, %%cs:picvueVideoBiosBlock+6\n\t"
        "movw %%bp, %%cs:picvueVideoBiosBlock+8\n\t"
        "movw %%si, %%cs:picvueVideoBiosBlock+10\n\t"
        "movw %%di, %%cs:picvueVideoBiosBlock+12\n\t"
        "popw %%cs:picvueVideoBiosBlock+14\n\t"
        "popw %%es\n\t"
        "popw %%ds\n\t"
        "popal\n\t"
        "popfl"
        :
        :
        : "memory", "cc");
    out = picvueVideoBiosBlock;
    if (modeQuery) out.ax = static_cast<uint16_t>(out.ax & ~kKeepMemoryBit);
}
