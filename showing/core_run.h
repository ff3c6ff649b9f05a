// core_run.h — the one trapped runner: core steps run with a trap that brings a failure back here as
// its error number instead of ending the process.
#pragma once

#include <cstdint>
#include <string>

#include "showing/picture_source.h"

// What RunCoreSteps returns when the core asked to end the program (its last-resort report).
constexpr int16_t kCoreEndedProgram = -1;

// Runs `steps(context)` with the runner's error trap installed. Returns 0 when the steps
// finished, otherwise the error number the core reported (or kCoreEndedProgram). `steps` must
// hold no object with a destructor across a core call: a failure leaves it by a long jump. The
// trap is removed again afterwards. Not reentrant.
int16_t RunCoreSteps(void (*steps)(void* context), void* context);

// The error number the steps running now are left with by a long jump back to RunCoreSteps;
// returns (does nothing) when no steps are running. For a program's own trap or end (EndProgram
// passes kCoreEndedProgram).
void LeaveCoreSteps(int16_t errorNumber);

// Runs the steps as RunCoreSteps does with `source` served as the core's picture. False with the
// one-line reason in `error` when the core reported a failure.
bool RunCoreStepsOn(PictureSource& source, void (*steps)(void* context), void* context, std::string& error);
