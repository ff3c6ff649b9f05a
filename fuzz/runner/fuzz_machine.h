// fuzz_machine.h — the emulated Tandy the runner fuzz target runs scripts on, with a work budget.
#pragma once

#include <cstdint>

// EndProgram and an exhausted budget leave the run the fuzz target started with RunCoreSteps
// (showing/core_run.h) as kCoreEndedProgram.

// Binds a machine just switched on (text mode 3, blank memory) and grants `budget` BIOS calls
// and display-memory accesses before the run is cut short (a long drawing is no fault).
void ResetFuzzMachine(int64_t budget);
