// clock_dos.cpp — the wait on DOS: the BIOS timer's tick count at 0040:006C, 18.2 ticks a second.
#include "platform/clock.h"

#include "platform/dos/far_memory.h"

namespace {

// The low byte of the tick count, which the timer interrupt steps about every 55 ms.
uint8_t TickByte() { return ReadFarByte(0x0040, 0x006C); }

}  // namespace

void ClockWait(uint16_t milliseconds) {
    // Ticks to the nearest: 10000 ms are 182 ticks.
    uint32_t ticks = (static_cast<uint32_t>(milliseconds) * 182 + 5000) / 10000;
    uint8_t seen = TickByte();
    while (ticks > 0) {
        const uint8_t now = TickByte();
        if (now != seen) {
            seen = now;
            --ticks;
        }
    }
}
