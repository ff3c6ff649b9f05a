// decimal_digits.h — a 16-bit integer's decimal digits, with '-' before a negative one.
#pragma once

#include <stdint.h>

// Room for the longest, "-32768".
constexpr int16_t kDecimalDigitsCapacity = 6;

// Fills `text` with `value` in decimal ('-' first when it is negative, no leading zeros) and
// returns the length.
int16_t FormatDecimalDigits(int16_t value, uint8_t (&text)[kDecimalDigitsCapacity]);
