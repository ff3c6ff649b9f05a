// real_arithmetic.h — single-precision variables, extended-precision expressions, and conversion to 16-bit integers.
//
// Variables and constants are `Single`; expressions are formed in `Extended` (the x87's 64-bit
// mantissa) and a value stored in a variable is rounded to single precision.
#pragma once

#include <stdint.h>

using Single = float;
using Extended = long double;

// The angle constant of the ellipse and turtle arithmetic: 6.28318 held in single precision.
constexpr Single kAngleConstant = 6.28318f;

// `value` rounded to the nearest integer, halves to the even neighbour; a result outside
// -32768 to 32767 reports error 6, "Overflow".
int16_t RoundToInteger(Extended value);

// The largest integer not greater than `value`, as an extended real.
Extended FloorExtended(Extended value);

// `value` rounded to a 32-bit integer, halves to even (the caller keeps it in range).
int32_t RoundToLong(Extended value);
