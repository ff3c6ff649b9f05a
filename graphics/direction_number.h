// direction_number.h — the number reader of direction strings: the value of the number at the front of a text.
#pragma once

#include <stdint.h>

#include "runtime/real_arithmetic.h"

// What the reader found: the value, and whether a hexadecimal or octal number held more than
// 16 bits (the caller reports that as error 6, "Overflow").
struct DirectionNumber {
    Extended value;
    bool overflow;
};

// Reads the number at the front of the `length` bytes at `text`; only its value is returned,
// never how many characters it took. Forms read:
// - "&H" then hexadecimal digits (either case, "&h" too); "&O" ("&o") or "&" then a digit:
//   octal. Blanks, tabs and line feeds may stand before the ampersand. The value is 16-bit:
//   8000h to FFFFh read as -32768 to -1; more than 16 bits sets `overflow`.
// - otherwise decimal: optional sign, digits, optional point and fraction digits, optional
//   exponent (E, e, D or d, optional sign, digits). Blanks, tabs, carriage returns and line
//   feeds are skipped anywhere in it, before it included.
// Reading stops at the first character that cannot continue the number; where no number
// stands the value is 0. The value is always finite: mantissa digits past the 19th count
// only as powers of ten and exponents are held within +-4900, so a huge number is merely
// far outside the 16-bit range.
DirectionNumber ReadDirectionNumber(const uint8_t* text, int16_t length);
