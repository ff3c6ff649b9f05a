// print_at.cpp — PrintAt: text into the character cells of the graphics screen, two BIOS calls per character.
#include "graphics/graphics.h"
#include "graphics/mode_geometry.h"
#include "platform/console.h"
#include "platform/video_bios.h"

namespace {

constexpr uint8_t kBell = 7;
constexpr int32_t kBellPausePasses = 30000;

// Two bells with a count of empty passes between them: text that would pass the right edge.
void SoundEdgeBells() {
    ConsoleWrite(&kBell, 1);
    // The counter is volatile so the pause is not optimised away; its length follows the processor.
    volatile int32_t pass = 0;
    while (pass < kBellPausePasses) {
        const int32_t next = pass + 1;
        pass = next;
    }
    ConsoleWrite(&kBell, 1);
}

}  // namespace

void PrintAt(int16_t& row, int16_t& column, int16_t& colour, ByteString& text, int16_t& flag) {
    const int16_t width = CurrentModeGeometry().textColumns;
    if (static_cast<int16_t>(column + text.length) > width) {
        SoundEdgeBells();
        return;
    }
    const uint16_t attribute = static_cast<uint16_t>(flag == 1 ? colour + 128 : colour);
    // One block serves both calls of every character: a word a call does not set keeps what
    // the previous call returned.
    RegisterBlock registers = {};
    const int16_t length = text.length;
    for (int16_t i = 1; i <= length; ++i) {
        const uint8_t code = text.chars[i - 1];
        registers.ax = 0x0200;
        registers.bx = 0;
        registers.dx = static_cast<uint16_t>(row * 256 + column + i - 1);
        CallVideoBios(registers, registers);
        registers.ax = static_cast<uint16_t>(0x0900 + code);
        registers.bx = attribute;
        registers.cx = 1;
        CallVideoBios(registers, registers);
    }
}
