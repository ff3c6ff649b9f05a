// exit_status.h — the exit codes the program's endings hand the system (DOS's errorlevel).
#pragma once

#include <stdint.h>

// The run did what was asked: a picture was shown, or the usage screen.
constexpr uint8_t kExitShown = 0;

// The run ended on a failure: a missing file, a refused picture, the error trap or the
// last-resort report.
constexpr uint8_t kExitFailed = 1;
