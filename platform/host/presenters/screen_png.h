// screen_png.h — the emulated graphics screen as an 8-bit palette-indexed PNG file.
#pragma once

#include <string>

#include "tandy/tandy_adapter.h"

// Writes the screen of `adapter` (in graphics mode 8, 9 or 10) to `path`: one pixel per
// display pixel holding its palette index, and a palette of 16 entries holding the RGB of the
// colour in each palette register. On failure puts the reason into `error` and returns false.
bool WriteScreenPng(const TandyAdapter& adapter, const std::string& path, std::string& error);
