// real_math_web.cpp — sine and cosine in the wasm32 build's extended reals (128-bit there), by
// reduction to within a quarter turn and the power series, which are exact to well past the
// x87's 64-bit mantissa; like fsin and fcos, an angle of 2^63 or more comes back unchanged.
#include "platform/real_math.h"

#include <stdint.h>

namespace {

constexpr long double kHalfPi = 1.57079632679489661923132169163975144L;
constexpr long double kTwoToThe63 = 9223372036854775808.0L;
constexpr int kSeriesTerms = 14;

// sin r for |r| <= pi/4: r - r^3/3! + r^5/5! - ...
long double SineSeries(long double r) {
    const long double square = r * r;
    long double sum = 0;
    for (int k = kSeriesTerms; k >= 1; --k) {
        sum = 1 - sum * square / ((2 * k) * (2 * k + 1));
    }
    return r * sum;
}

// cos r for |r| <= pi/4: 1 - r^2/2! + r^4/4! - ...
long double CosineSeries(long double r) {
    const long double square = r * r;
    long double sum = 0;
    for (int k = kSeriesTerms; k >= 1; --k) {
        sum = 1 - sum * square / ((2 * k - 1) * (2 * k));
    }
    return sum;
}

// `radians` less the nearest whole number of quarter turns, which goes into `quarter` (mod 4).
long double ReduceToQuarterTurn(long double radians, int& quarter) {
    const long double turns = radians / kHalfPi;
    const int64_t nearest = static_cast<int64_t>(turns < 0 ? turns - 0.5L : turns + 0.5L);
    quarter = static_cast<int>(nearest & 3);
    return radians - static_cast<long double>(nearest) * kHalfPi;
}

// sin(radians + shift quarter turns).
long double ShiftedSine(long double radians, int shift) {
    int quarter = 0;
    const long double r = ReduceToQuarterTurn(radians, quarter);
    switch ((quarter + shift) & 3) {
        case 0: return SineSeries(r);
        case 1: return CosineSeries(r);
        case 2: return -SineSeries(r);
        default: return -CosineSeries(r);
    }
}

bool OutOfRange(long double radians) { return radians >= kTwoToThe63 || radians <= -kTwoToThe63 || radians != radians; }

}  // namespace

long double ExtendedSine(long double radians) { return OutOfRange(radians) ? radians : ShiftedSine(radians, 0); }

long double ExtendedCosine(long double radians) { return OutOfRange(radians) ? radians : ShiftedSine(radians, 1); }
