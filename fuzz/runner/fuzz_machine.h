// fuzz_machine.h — the emulated Tandy the runner fuzz target runs scripts on, with a work budget.
#pragma once

#include <csetjmp>
#include <cstdint>

// Where EndProgram and an exhausted budget jump back to; set by the fuzz target before each run.
extern std::jmp_buf fuzzRunEnd;

// Binds a machine just switched on (text mode 3, blank memory) and grants `budget` BIOS calls
// and display-memory accesses before the run is cut short (a long drawing is no fault).
void ResetFuzzMachine(int64_t budget);
