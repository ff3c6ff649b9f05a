// decimal_digits.h — an integer's decimal digits, with '-' before a negative one.
#pragma once

#include <stdint.h>

// Room for the longest, "-2147483648".
constexpr int16_t kDecimalDigitsCapacity = 11;

// Fills `text` with `value` in decimal ('-' first when it is negative, no leading zeros) and
// returns the length. A 16-bit value takes at most 6 characters ("-32768").
int16_t FormatDecimalDigits(int32_t value, uint8_t (&text)[kDecimalDigitsCapacity]);
