// core_run.h — the one trapped runner: core steps run so that a failure, or the program's end,
// comes back here instead of ending the process.
#pragma once

#include <cstdint>

// What RunCoreSteps returns when the steps ended the program (LeaveCoreSteps(kCoreEndedProgram)).
constexpr int16_t kCoreEndedProgram = -1;

// How the core's failures are met while the steps run.
enum class CoreTrap : uint8_t {
    kCaught,     // the runner's own error trap brings each failure back as its error number
    kAsItStands  // the trap installed (or none) stays: only LeaveCoreSteps comes back
};

// Runs `steps(context)`. Returns 0 when the steps finished, otherwise the error number a failure
// came back with (or kCoreEndedProgram). With CoreTrap::kCaught the runner's trap is installed
// for the run and removed afterwards. `steps` must hold no object with a destructor across a core
// call: a failure leaves it by a long jump. Not reentrant.
int16_t RunCoreSteps(void (*steps)(void* context), void* context, CoreTrap trap = CoreTrap::kCaught);

// Runs `body()` as RunCoreSteps runs steps (tests, fuzzers and front ends with a lambda).
template <typename Body>
int16_t RunCoreBody(Body& body, CoreTrap trap = CoreTrap::kCaught) {
    return RunCoreSteps([](void* context) { (*static_cast<Body*>(context))(); }, &body, trap);
}

// Leaves the steps running now with `errorNumber` by a long jump back to RunCoreSteps; returns
// (does nothing) when no steps are running. For a program's own end (EndProgram passes
// kCoreEndedProgram) or a budget that ran out.
void LeaveCoreSteps(int16_t errorNumber);
