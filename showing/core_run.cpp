// core_run.cpp — core steps run under a setjmp: the trap and LeaveCoreSteps jump back to RunCoreSteps.
#include "showing/core_run.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "runtime/error_numbers.h"
#include "runtime/failure.h"
#include "showing/served_picture.h"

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

// The one-line reason for an error number the core reported while reading `source`.
std::string CoreFailureText(int16_t errorNumber, const PictureSource& source) {
    if (source.ReadErrno() != 0) return std::string("read failed: ") + std::strerror(source.ReadErrno());
    if (errorNumber == kCoreEndedProgram) return "the picture reader gave up";
    return "the picture reader reported error " + std::to_string(errorNumber) + " (" + ErrorText(errorNumber) + ")";
}

}  // namespace

int16_t RunCoreSteps(void (*steps)(void* context), void* context) {
    std::jmp_buf run;
    const int jumped = setjmp(run);
    if (jumped != 0) {
        InstallErrorTrap(nullptr);
        return static_cast<int16_t>(jumped == kEndedJump ? kCoreEndedProgram : jumped);
    }
    activeRun = &run;
    // Installing again also re-arms the trap after a failure of the previous steps.
    InstallErrorTrap(RunnerTrap);
    steps(context);
    activeRun = nullptr;
    InstallErrorTrap(nullptr);
    return 0;
}

void LeaveCoreSteps(int16_t errorNumber) {
    if (activeRun != nullptr) JumpBack(errorNumber);
}

bool RunCoreStepsOn(PictureSource& source, void (*steps)(void* context), void* context, std::string& error) {
    ServePicture(&source);
    const int16_t failure = RunCoreSteps(steps, context);
    ServePicture(nullptr);
    if (failure == 0) return true;
    error = CoreFailureText(failure, source);
    return false;
}
