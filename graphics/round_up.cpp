// round_up.cpp — RoundUp: the ceiling of a single-precision real, a fraction under 0.00005 counting as none.
#include "graphics/graphics.h"
#include "runtime/real_arithmetic.h"

int16_t RoundUp(float& v) {
    const Extended value = static_cast<Extended>(v);
    const Extended whole = FloorExtended(value);
    const int32_t scaled = RoundToLong(value * static_cast<Extended>(10000.0f));
    const int32_t scaledWhole = RoundToLong(whole * static_cast<Extended>(10000.0f));
    // The difference is taken in 64 bits so that saturated conversions of huge values cannot wrap.
    const Extended result = (static_cast<int64_t>(scaled) - scaledWhole > 0) ? whole + 1.0L : whole;
    return RoundToInteger(result);
}
