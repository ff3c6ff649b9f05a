// title_bar.h — the band with two rules and the centred title over the top eight pixel rows.
#pragma once

#include <stdint.h>

#include "runtime/byte_string.h"

// Longest title shown; a longer one is cut to its first 18 characters.
constexpr int16_t kTitleBarWidth = 18;

// The text column at which a title of `titleLength` (1 to 18) characters begins:
// (20 - length) / 2 in real arithmetic, rounded to the nearest, halves to even.
int16_t TitleColumn(int16_t titleLength);

// Draws the band in colour 0, rules along pixel rows 3 and 5 and the title in colour 15; an empty
// or all-blank title shows "Untitled".
void DrawTitleBar(const ByteString& title);
