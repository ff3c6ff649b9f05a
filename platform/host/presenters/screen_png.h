// screen_png.h — the emulated graphics screen as an 8-bit palette-indexed PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tandy/adapter_frame.h"

// The graphics frame `frame` as the PNG file's bytes, as WriteScreenPng writes them.
bool EncodeScreenPng(const AdapterFrame& frame, std::vector<uint8_t>& png, std::string& error);

// Writes the graphics frame `frame` to `path`: one pixel per display pixel holding its palette
// index, and a palette of 16 entries holding the RGB of the colour in each palette register. On
// failure puts the reason into `error` and returns false.
bool WriteScreenPng(const AdapterFrame& frame, const std::string& path, std::string& error);
