// real_math.h — extended-precision (64-bit mantissa) sine and cosine, as the x87 computes them.
#pragma once

// sin(radians) in extended precision.
long double ExtendedSine(long double radians);
// cos(radians) in extended precision.
long double ExtendedCosine(long double radians);
