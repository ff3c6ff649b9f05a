// thumbnail.h — --thumbnail SIZE IN OUT: one picture as a small 4:3 PNG, for a desktop thumbnailer.
#pragma once

#include "converter/options.h"

// The sizes a thumbnail may be asked for, its longer side in pixels.
constexpr int kMinThumbnailSize = 16;
constexpr int kMaxThumbnailSize = 1024;

// Renders options.files[0] in its look, scaled (each pixel taking the picture pixel under its centre) to
// SIZE x SIZE * 3 / 4, the picture's 4:3 shape, and writes it as a palette PNG to options.files[1],
// replacing a file there (the thumbnailer names a fresh one). Returns the exit status.
int RunThumbnail(const ConverterOptions& options);
