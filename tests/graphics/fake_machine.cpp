// fake_machine.cpp — the fake platform: a recording video BIOS that emulates modes 8-10 pixel memory, and the other seams.
#include "tests/graphics/fake_machine.h"

#include <cstdio>
#include <cstdlib>

#include "graphics/mode_geometry.h"
#include "platform/console.h"
#include "platform/display_memory.h"
#include "platform/program.h"
#include "platform/rom.h"

namespace fake {
namespace {

Machine machine;

uint8_t High(uint16_t word) { return static_cast<uint8_t>(word >> 8); }
uint8_t Low(uint16_t word) { return static_cast<uint8_t>(word & 0xFF); }

// Where the pixel lies: the byte offset and the shift of its bits, or false off the screen.
bool Locate(int16_t x, int16_t y, uint16_t& offset, int& shift, uint8_t& mask) {
    const ModeGeometry geometry = GeometryOfMode(machine.mode);
    if (!geometry.known || x < 0 || y < 0 || x > geometry.lastColumn || y > geometry.lastRow) return false;
    const int bitsPerPixel = 8 / geometry.pixelsPerByte;
    offset = static_cast<uint16_t>((y % geometry.banks) * kDisplayBankSize + (y / geometry.banks) * geometry.bytesPerRow +
                                   x / geometry.pixelsPerByte);
    const int slot = x % geometry.pixelsPerByte;  // leftmost pixel in the high bits
    shift = 8 - bitsPerPixel * (slot + 1);
    mask = static_cast<uint8_t>(((1 << bitsPerPixel) - 1) << shift);
    return true;
}

void WritePixel(int16_t x, int16_t y, uint8_t al) {
    uint16_t offset = 0;
    int shift = 0;
    uint8_t mask = 0;
    if (!Locate(x, y, offset, shift, mask)) return;
    const uint8_t bits = static_cast<uint8_t>(((al & 0x7F) << shift) & mask);
    uint8_t& byte = machine.display[offset];
    byte = (al & 0x80) ? static_cast<uint8_t>(byte ^ bits) : static_cast<uint8_t>((byte & ~mask) | bits);
}

}  // namespace

Machine& TheMachine() { return machine; }

void ResetMachine(int16_t mode) {
    machine.mode = mode;
    machine.calls.clear();
    machine.display.fill(0);
    machine.rom.fill(0);
    machine.highestRomOffsetRead = -1;
    machine.displayReads = 0;
    machine.displayWrites = 0;
    machine.highestDisplayOffset = -1;
    machine.console.clear();
}

std::vector<RegisterBlock> CallsOf(uint8_t function) {
    std::vector<RegisterBlock> found;
    for (const RegisterBlock& call : machine.calls) {
        if (High(call.ax) == function) found.push_back(call);
    }
    return found;
}

std::vector<Pixel> PlottedPixels() {
    std::vector<Pixel> pixels;
    for (const RegisterBlock& call : CallsOf(0x0C)) {
        pixels.push_back({static_cast<int16_t>(call.cx), static_cast<int16_t>(call.dx), Low(call.ax)});
    }
    return pixels;
}

uint8_t PixelAt(int16_t x, int16_t y) {
    uint16_t offset = 0;
    int shift = 0;
    uint8_t mask = 0;
    if (!Locate(x, y, offset, shift, mask)) return 0;
    return static_cast<uint8_t>((machine.display[offset] & mask) >> shift);
}

}  // namespace fake

using fake::machine;

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) {
    const RegisterBlock call = in;  // read whole first: in and out may be one block
    machine.calls.push_back(call);
    RegisterBlock result = call;
    result.flags = static_cast<uint16_t>(call.flags & kDefinedFlagBits);
    switch (fake::High(call.ax)) {
        case 0x00:
            machine.mode = fake::Low(call.ax) & 0x7F;
            if ((call.ax & 0x80) == 0) machine.display.fill(0);
            break;
        case 0x0C:
            fake::WritePixel(static_cast<int16_t>(call.cx), static_cast<int16_t>(call.dx), fake::Low(call.ax));
            break;
        case 0x0D:
            result.ax = static_cast<uint16_t>((call.ax & 0xFF00) |
                                              fake::PixelAt(static_cast<int16_t>(call.cx), static_cast<int16_t>(call.dx)));
            break;
        case 0x0F: {
            const uint16_t columns = static_cast<uint16_t>(GeometryOfMode(machine.mode).textColumns);
            result.ax = static_cast<uint16_t>((columns << 8) | static_cast<uint8_t>(machine.mode));
            result.bx = 0;
            break;
        }
        default:
            break;
    }
    result.bp = fake::kReturnedBp;
    result.si = fake::kReturnedSi;
    result.di = fake::kReturnedDi;
    out = result;
}

uint8_t ReadDisplayMemory(uint16_t offset) {
    ++machine.displayReads;
    if (offset > machine.highestDisplayOffset) machine.highestDisplayOffset = offset;
    return machine.display[offset % kDisplayMemorySize];
}

void WriteDisplayMemory(uint16_t offset, uint8_t value) {
    ++machine.displayWrites;
    if (offset > machine.highestDisplayOffset) machine.highestDisplayOffset = offset;
    machine.display[offset % kDisplayMemorySize] = value;
}

uint8_t ReadRomByte(uint16_t offset) {
    if (offset > machine.highestRomOffsetRead) machine.highestRomOffsetRead = offset;
    return machine.rom[offset];
}

void ConsoleClear() {}

void ConsoleWrite(const uint8_t* text, int16_t length) {
    machine.console.append(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
}

void ConsoleLineEnd() { machine.console.push_back('\n'); }

void EndProgram(uint8_t exitCode) {
    // The tests install a trap that jumps back; reaching here means a failure escaped a test.
    std::fprintf(stderr, "EndProgram(%d) reached in a toolkit test\n", exitCode);
    std::abort();
}

int16_t ReadCommandTail(uint8_t* buffer, int16_t capacity) {
    if (capacity > 0) buffer[0] = 0x0D;
    return 0;
}
