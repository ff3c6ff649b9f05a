// fuzz_machine.cpp — the turtle fuzz target's machine, and the seams it scripts: a counting console, a program end that is a finding.
#include "fuzz/turtle/fuzz_machine.h"

#include <cstdlib>

#include "platform/console.h"
#include "platform/program.h"

FuzzMachine fuzzMachine;

void FuzzMachine::Start(uint8_t mode) {
    ResetTandyMachine(tandy);
    EnterAdapterMode(tandy.adapter, mode, false);
    pixels = 0;
    consoleBytes = 0;
    BindMachine(tandy, this);
}

void FuzzMachine::VideoBiosCalled(const RegisterBlock& in, RegisterBlock&) {
    if ((in.ax >> 8) == 0x0C) ++pixels;
}

void ConsoleClear() {}
void ConsoleWrite(const uint8_t*, int16_t length) { fuzzMachine.consoleBytes += length; }
void ConsoleLineEnd() {}

// Every failure goes to the fuzz target's trap; ending the program here is a finding.
void EndProgram(uint8_t) { std::abort(); }
