// error_trap.cpp — the test trap: records the error number and jumps back to ErrorRaisedBy.
#include "tests/graphics/error_trap.h"

#include <csetjmp>

#include "runtime/failure.h"

namespace {

std::jmp_buf* activeReturn = nullptr;
volatile int16_t raisedNumber = 0;

[[noreturn]] void JumpBack(int16_t errorNumber) {
    raisedNumber = errorNumber;
    std::longjmp(*activeReturn, 1);
}

}  // namespace

int16_t ErrorRaisedBy(const std::function<void()>& action) {
    std::jmp_buf returnPoint;
    activeReturn = &returnPoint;
    raisedNumber = 0;
    InstallErrorTrap(JumpBack);  // also re-arms the trap after an earlier jump
    if (setjmp(returnPoint) == 0) action();
    InstallErrorTrap(nullptr);
    activeReturn = nullptr;
    return raisedNumber;
}
