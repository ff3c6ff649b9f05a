// failure.h — how a failing operation reports its error number: to the one installed trap, never returning.
#pragma once

#include <stdint.h>

// A trap receives the error number and must not return (it ends the program, or in a test jumps back).
using ErrorTrapHandler = void (*)(int16_t errorNumber);

// Installs the program's one trap; nullptr removes it. The only state the toolkit keeps.
void InstallErrorTrap(ErrorTrapHandler handler);

// Reports `errorNumber` to the installed trap. With no trap installed, or when the trap itself
// fails, the last-resort report is written instead: a new line, the number and its ErrorText,
// and the program ends with exit code 1 (kExitFailed).
[[noreturn]] void RaiseError(int16_t errorNumber);
