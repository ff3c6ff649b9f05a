// patterns.h — the built-in pictures that mgewrite can draw instead of reading an image.
#pragma once

#include <string>

#include "tools/mgewrite/index_image.h"

// Draws the built-in picture `name` ("testcard" or "sunset") into `image` with palette indices
// 0 to 15; false for an unknown name.
bool DrawPattern(const std::string& name, IndexImage& image);

// The names DrawPattern knows, for --help and error messages.
const char* PatternNames();

// Draws the test card into `image`: grid, gratings, all 16 registers as bars, ramps, a circle.
void DrawTestCard(IndexImage& image);
// Draws the landscape into `image`: a sun setting behind mountains over the sea.
void DrawSunset(IndexImage& image);
