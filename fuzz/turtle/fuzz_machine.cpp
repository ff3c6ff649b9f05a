// fuzz_machine.cpp — the seams the turtle fuzz target runs on: a BIOS that reports a chosen mode and counts pixels.
#include <cstdlib>

#include "fuzz/turtle/fuzz_machine.h"
#include "platform/video_bios.h"
#include "platform/console.h"
#include "platform/display_memory.h"
#include "platform/program.h"
#include "platform/rom.h"

FuzzMachine fuzzMachine;

void CallVideoBios(const RegisterBlock& in, RegisterBlock& out) {
    RegisterBlock result = in;
    switch (in.ax >> 8) {
        case 0x0C: ++fuzzMachine.pixels; break;
        case 0x0F: result.ax = static_cast<uint16_t>(static_cast<uint8_t>(fuzzMachine.mode)); break;
        default: break;
    }
    out = result;
}

uint8_t ReadDisplayMemory(uint16_t) { return 0; }
void WriteDisplayMemory(uint16_t, uint8_t) {}
uint8_t ReadRomByte(uint16_t) { return 0; }

void ConsoleClear() {}
void ConsoleWrite(const uint8_t*, int16_t length) { fuzzMachine.consoleBytes += length; }
void ConsoleLineEnd() {}

// Every failure goes to the fuzz target's trap; ending the program here is a finding.
void EndProgram(uint8_t) { std::abort(); }
