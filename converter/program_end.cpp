// program_end.cpp — the core's program end in mgeconv: it ends the conversion of the current picture, not the process.
//
// The core ends the program only from its last-resort report; the steps running then come back
// to their runner (showing/core_run.h) as kCoreEndedProgram.
#include <cstdlib>

#include "platform/program.h"
#include "showing/core_run.h"

void EndProgram(uint8_t exitCode) {
    LeaveCoreSteps(kCoreEndedProgram);
    std::_Exit(exitCode);
}
