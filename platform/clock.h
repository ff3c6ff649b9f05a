// clock.h — the time that passes: a wait of a number of milliseconds.
#pragma once

#include <stdint.h>

// Waits about `milliseconds` and returns; the screen stays shown meanwhile. The grain is the
// platform's clock's (the BIOS timer's 55 ms tick on DOS); where nobody watches the run as it goes
// (the page shows only its end) the wait takes no time.
void ClockWait(uint16_t milliseconds);
