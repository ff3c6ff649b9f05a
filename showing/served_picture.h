// served_picture.h — a picture file opened on the host (PictureSource) served to the core as its one file.
#pragma once

#include <string>

#include "showing/picture_source.h"

// Serves `source` as the one-file drive's file (served_file.h), read through its window
// (nullptr: none, every open then fails with "file not found").
void ServePicture(PictureSource* source);

// Runs the steps as RunCoreSteps (core_run.h) does with `source` served as the core's picture.
// False with the one-line reason in `error` when the core reported a failure.
bool RunCoreStepsOn(PictureSource& source, void (*steps)(void* context), void* context, std::string& error);
