// error_trap.h — runs a toolkit call under a trap that jumps back, so a test sees the error number it raised.
#pragma once

#include <stdint.h>

#include <functional>

// The error number that `action` raised, or 0 when it returned normally. `action` must own no
// objects with destructors: a raised error leaves it by a long jump.
int16_t ErrorRaisedBy(const std::function<void()>& action);
