// dos_error_numbers.h — how DOS's failure codes, extended errors and critical errors become error numbers.
#pragma once

#include <stdint.h>

// The error number of critical error `code`; a sharing or lock violation on DOS 3 or later is 70
// whatever the code.
int16_t CriticalErrorNumber(uint8_t code, bool onDisk);

// After a failed DOS call: when a critical error was met during it, reports its number.
void RaiseIfCriticalError();

// Access denied: 70 for a sharing or lock violation on DOS 3 or later, 75 otherwise.
int16_t AccessDeniedErrorNumber();

// The first open (reading): 2 gives 53, 3 gives 76, 5 access denied, every other code 53.
int16_t FirstOpenErrorNumber(uint16_t dosCode);

// A failed read or close: 57 on a character device, otherwise as access denied.
int16_t TransferErrorNumber(bool characterDevice);

// A failed create of a missing file: 2 gives 53; 5 gives 67 when the directory is full or DOS is
// older than 3; everything else 75.
int16_t CreateErrorNumber(uint16_t dosCode);
