// test_machine.cpp — the toolkit tests' machine, and the seams a test scripts itself: console, command tail, program end.
#include "tests/graphics/test_machine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/program.h"

namespace testbed {
namespace {

Machine machine;

}  // namespace

void Machine::VideoBiosCalled(const RegisterBlock& in, RegisterBlock& out) {
    MachineRecorder::VideoBiosCalled(in, out);
    out.bp = kReturnedBp;
    out.si = kReturnedSi;
    out.di = kReturnedDi;
}

Machine& TheMachine() { return machine; }

void ResetMachine(int16_t mode) {
    ResetTandyMachine(machine.tandy);
    machine.tandy.rom.assign(0x10000, 0);
    picvue::test::EnterMode(machine.tandy, static_cast<uint8_t>(mode));
    machine.Clear();
    machine.console.clear();
    BindMachine(machine.tandy, &machine);
}

std::vector<RegisterBlock> CallsOf(uint8_t function) { return machine.CallsOf(function); }

std::vector<Pixel> PlottedPixels() {
    std::vector<Pixel> pixels;
    for (const RegisterBlock& call : CallsOf(0x0C)) {
        pixels.push_back({static_cast<int16_t>(call.cx), static_cast<int16_t>(call.dx), static_cast<uint8_t>(call.ax)});
    }
    return pixels;
}

uint8_t PixelAt(int16_t x, int16_t y) {
    const GraphicsModeGeometry* geometry = FindGraphicsMode(machine.tandy.adapter.mode);
    if (geometry == nullptr || x < 0 || y < 0 || x >= geometry->width || y >= geometry->height) return 0;
    return ReadAdapterPixel(machine.tandy.adapter, *geometry, x, y);
}

}  // namespace testbed

void ConsoleClear() {}

void ConsoleWrite(const uint8_t* text, int16_t length) {
    testbed::TheMachine().console.append(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
}

void ConsoleLineEnd() { testbed::TheMachine().console.push_back('\n'); }

void EndProgram(uint8_t exitCode) {
    // The tests install a trap that jumps back; reaching here means a failure escaped a test.
    std::fprintf(stderr, "EndProgram(%d) reached in a toolkit test\n", exitCode);
    std::abort();
}

int16_t ReadCommandTail(uint8_t* buffer, int16_t capacity) {
    if (capacity > 0) buffer[0] = 0x0D;
    return 0;
}
