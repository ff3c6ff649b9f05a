// served_picture.h — a picture file opened on the host (PictureSource) served to the core as its one file.
#pragma once

#include <string>

#include "showing/picture_source.h"

// Serves `source` as the one-file drive's file (served_file.h), read through its window
// (nullptr: none, every open then fails with "file not found").
void ServePicture(PictureSource* source);

// Runs the steps as RunCoreSteps (core_run.h) does with `source` served as the core's picture (a
// source with nothing open serves an empty file), and serves none afterwards: 0 when they
// finished, otherwise the error number they failed with; source.ReadErrno() then tells whether a
// read of the picture failed. Every front end's one way of running steps on a picture.
int16_t RunCoreStepsServing(PictureSource& source, void (*steps)(void* context), void* context);

// RunCoreStepsServing, false with the one-line reason in `error` when the core reported a failure.
bool RunCoreStepsOn(PictureSource& source, void (*steps)(void* context), void* context, std::string& error);
