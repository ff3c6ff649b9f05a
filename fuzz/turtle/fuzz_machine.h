// fuzz_machine.h — the state of the fake machine the turtle fuzz target drives.
#pragma once

#include <stdint.h>

struct FuzzMachine {
    int16_t mode = 8;
    int64_t pixels = 0;
    int64_t consoleBytes = 0;
};

extern FuzzMachine fuzzMachine;
