// served_picture.h — a picture file opened on the host (PictureSource) served to the core as its one file.
#pragma once

#include "showing/picture_source.h"

// Serves `source` as the one-file drive's file (served_file.h), read through its window
// (nullptr: none, every open then fails with "file not found").
void ServePicture(PictureSource* source);
