// core_run.h — running core steps for one picture: a failure the core reports comes back here as
// its error number instead of ending the process.
#pragma once

#include <cstdint>
#include <string>

#include "showing/picture_source.h"

// What RunCoreSteps returns when the core asked to end the program (its last-resort report).
constexpr int16_t kCoreEndedProgram = -1;

// Runs `steps(context)` with the converter's trap installed. Returns 0 when the steps finished,
// otherwise the error number the core reported (or kCoreEndedProgram). `steps` must hold no
// object with a destructor across a core call: a failure leaves it by a long jump.
int16_t RunCoreSteps(void (*steps)(void* context), void* context);

// Runs the steps as RunCoreSteps does with `source` served as the core's picture. False with the
// one-line reason in `error` when the core reported a failure.
bool RunCoreStepsOn(PictureSource& source, void (*steps)(void* context), void* context, std::string& error);
