// real_math.h — extended-precision (64-bit mantissa) sine and cosine, as the x87 computes them.
#pragma once

long double ExtendedSine(long double radians);
long double ExtendedCosine(long double radians);
