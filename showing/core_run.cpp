// core_run.cpp — core steps run under a setjmp: the trap and LeaveCoreSteps jump back to RunCoreSteps.
#include "showing/core_run.h"

#include <csetjmp>
#include <cstdlib>

#include "runtime/failure.h"

namespace {

std::jmp_buf* activeRun = nullptr;

// The jump value for kCoreEndedProgram: the error numbers are 1 to 255, and 0 reads as "finished".
constexpr int kEndedJump = 0x10000;

[[noreturn]] void JumpBack(int16_t errorNumber) {
    std::jmp_buf* run = activeRun;
    activeRun = nullptr;
    const int value = errorNumber == kCoreEndedProgram ? kEndedJump : errorNumber == 0 ? 1 : errorNumber;
    std::longjmp(*run, value);
}

[[noreturn]] void RunnerTrap(int16_t errorNumber) {
    if (activeRun == nullptr) std::_Exit(1);
    JumpBack(errorNumber);
}

}  // namespace

int16_t RunCoreSteps(void (*steps)(void* context), void* context, CoreTrap trap) {
    std::jmp_buf run;
    const int jumped = setjmp(run);
    if (jumped != 0) {
        if (trap == CoreTrap::kCaught) InstallErrorTrap(nullptr);
        return static_cast<int16_t>(jumped == kEndedJump ? kCoreEndedProgram : jumped);
    }
    activeRun = &run;
    // Installing again also re-arms the trap after a failure of the previous steps.
    if (trap == CoreTrap::kCaught) InstallErrorTrap(RunnerTrap);
    steps(context);
    activeRun = nullptr;
    if (trap == CoreTrap::kCaught) InstallErrorTrap(nullptr);
    return 0;
}

void LeaveCoreSteps(int16_t errorNumber) {
    if (activeRun != nullptr) JumpBack(errorNumber);
}
