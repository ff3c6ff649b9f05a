// clock_web.cpp — the wait in the page: none, since the page shows only the screen a run ends with.
#include "platform/clock.h"

void ClockWait(uint16_t) {}
