// page_trap.h — the error trap of the page's own runs (facts and native look): the failure's
// number is kept for the page, and the run ends.
#pragma once

#include <stdint.h>

// Installs the page's trap and forgets any earlier failure.
void InstallPageTrap();

// The error number of the failure that ended the last run under the page's trap; 0 for none.
int16_t PageFailure();
