// core_run.cpp — the converter's error trap and program end: both jump back to RunCoreSteps.
#include "converter/core_run.h"

#include <csetjmp>
#include <cstdlib>

#include "platform/program.h"
#include "viewer/failure.h"

namespace {

std::jmp_buf* activeRun = nullptr;

[[noreturn]] void JumpBack(int16_t errorNumber) {
    std::jmp_buf* run = activeRun;
    activeRun = nullptr;
    // A jump value of 0 would read as "finished": the error numbers are 1 to 255.
    std::longjmp(*run, errorNumber == 0 ? 1 : errorNumber);
}

[[noreturn]] void ConverterTrap(int16_t errorNumber) {
    if (activeRun == nullptr) std::_Exit(1);
    JumpBack(errorNumber);
}

}  // namespace

int16_t RunCoreSteps(void (*steps)(void* context), void* context) {
    std::jmp_buf run;
    const int jumped = setjmp(run);
    if (jumped != 0) {
        InstallErrorTrap(nullptr);
        return static_cast<int16_t>(jumped == 0x10000 ? kCoreEndedProgram : jumped);
    }
    activeRun = &run;
    // Installing again also re-arms the trap after a failure of the previous picture.
    InstallErrorTrap(ConverterTrap);
    steps(context);
    activeRun = nullptr;
    InstallErrorTrap(nullptr);
    return 0;
}

// The core ends the program only from its last-resort report; in the converter that ends the
// conversion of the current picture.
void EndProgram(uint8_t exitCode) {
    if (activeRun == nullptr) std::_Exit(exitCode);
    std::jmp_buf* run = activeRun;
    activeRun = nullptr;
    std::longjmp(*run, 0x10000);
}
