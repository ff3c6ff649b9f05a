// real_arithmetic.cpp — floor and round-to-nearest-even of extended reals, and the checked conversion to 16 bits.
#include "runtime/real_arithmetic.h"

#include "runtime/error_numbers.h"
#include "runtime/failure.h"

namespace {

// 2^63: every extended real of this magnitude or more is already an integer.
constexpr Extended kIntegralMagnitude = 9223372036854775808.0L;

// `value` rounded to the nearest integer, halves to even; `value` is finite and below 2^62 in magnitude.
int64_t RoundHalfEven(Extended value) {
    const Extended below = FloorExtended(value);
    const int64_t whole = static_cast<int64_t>(below);
    const Extended fraction = value - below;  // exact: 0 <= fraction < 1
    if (fraction > 0.5L) return whole + 1;
    if (fraction < 0.5L) return whole;
    return (whole % 2 == 0) ? whole : whole + 1;
}

}  // namespace

Extended FloorExtended(Extended value) {
    if (value != value) return value;  // not a number
    if (value >= kIntegralMagnitude || value <= -kIntegralMagnitude) return value;
    int64_t whole = static_cast<int64_t>(value);  // toward zero
    if (static_cast<Extended>(whole) > value) whole -= 1;
    return static_cast<Extended>(whole);
}

int16_t RoundToInteger(Extended value) {
    // -32768.5 rounds to the even -32768; 32767.5 rounds to 32768. A NaN fails both tests.
    if (!(value >= -32768.5L && value < 32767.5L)) RaiseError(kOverflow);
    return static_cast<int16_t>(RoundHalfEven(value));
}

int32_t RoundToLong(Extended value) {
    // Callers keep the value in range; outside it the result saturates (a NaN gives 0) rather
    // than leaving the conversion undefined.
    if (value != value) return 0;
    if (value >= 2147483647.5L) return INT32_MAX;
    if (value <= -2147483648.5L) return INT32_MIN;
    return static_cast<int32_t>(RoundHalfEven(value));
}
