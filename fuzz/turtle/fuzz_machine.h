// fuzz_machine.h — the turtle fuzz target's emulated Tandy, and what the toolkit did on it.
#pragma once

#include <stdint.h>

#include "platform/host/machine_binding.h"
#include "tandy/tandy_machine.h"

// The machine the target draws on (bound to the host's seams), counting the pixels written
// through the BIOS and the console bytes.
struct FuzzMachine : MachineObserver {
    TandyMachine tandy;
    int64_t pixels = 0;
    int64_t consoleBytes = 0;

    // A machine just switched into `mode`, nothing counted, bound.
    void Start(uint8_t mode);
    void VideoBiosCalled(const RegisterBlock& in, RegisterBlock& out) override;
};

extern FuzzMachine fuzzMachine;
