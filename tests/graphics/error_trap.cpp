// error_trap.cpp — ErrorRaisedBy over the one trapped runner.
#include "tests/graphics/error_trap.h"

#include "showing/core_run.h"

int16_t ErrorRaisedBy(const std::function<void()>& action) {
    std::function<void()> body = action;  // the caller's frame keeps it across the long jump
    return RunCoreBody(body);
}
