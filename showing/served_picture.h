// served_picture.h — which picture the converter's DOS file services hand to the core.
//
// The core opens its picture by a DOS name; in the converter every open of that name reaches the
// one PictureSource being converted, already opened (and checked) under its host name.
#pragma once

#include "showing/picture_source.h"

// The DOS name under which the core opens the served picture.
constexpr const char* kServedPictureName = "PICTURE.MGE";

// Serves `source` (nullptr: none, every open then fails with "file not found").
void ServePicture(PictureSource* source);
