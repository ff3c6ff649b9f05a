// integer_form.h — a 16-bit integer as the console shows it: sign character, digits, one blank.
#pragma once

#include <stdint.h>

// Room for the longest form, " -32768 " less its leading blank: sign, five digits, blank.
constexpr int16_t kIntegerFormCapacity = 7;

// Fills `form` with the integer form of `value` (a blank or '-', the digits without leading
// zeros, one blank) and returns its length.
int16_t FormatIntegerForm(int16_t value, uint8_t (&form)[kIntegerFormCapacity]);

// Writes the integer form of `value` to the console, with no line end.
void WriteIntegerForm(int16_t value);
