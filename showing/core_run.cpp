// core_run.cpp — core steps for one picture: the converter's error trap and program end jump back to
// RunCoreSteps, and a failure the core reports becomes its one-line reason.
#include "showing/core_run.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>

#include "showing/served_picture.h"
#include "platform/program.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"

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

bool RunCoreStepsOn(PictureSource& source, void (*steps)(void* context), void* context, std::string& error) {
    ServePicture(&source);
    const int16_t failure = RunCoreSteps(steps, context);
    ServePicture(nullptr);
    if (failure == 0) return true;
    error = CoreFailureText(failure, source);
    return false;
}

// The core ends the program only from its last-resort report; in the converter that ends the
// conversion of the current picture.
void EndProgram(uint8_t exitCode) {
    if (activeRun == nullptr) std::_Exit(exitCode);
    std::jmp_buf* run = activeRun;
    activeRun = nullptr;
    std::longjmp(*run, 0x10000);
}
