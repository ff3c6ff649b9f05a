// error_trap.h — the program's one error handler: one line for the failure, then the end.
#pragma once

#include <stdint.h>

// Writes "FILE NOT FOUND! - Please check filename or path" for 53, the unknown-error line with
// the number for every other one, and ends the program with exit code 1 (kExitFailed). Never returns.
[[noreturn]] void ErrorTrap(int16_t errorNumber);
