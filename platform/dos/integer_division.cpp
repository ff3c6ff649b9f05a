// integer_division.cpp — the 64-bit division helpers that g++ calls for 386 code (the host's libgcc
// is 32-bit protected-mode code and cannot be linked into a real-mode program).
#include <stdint.h>

namespace {

// Unsigned long division by shift and subtract; `divisor` is not 0 (the core never divides by 0).
uint64_t DivideUnsigned(uint64_t dividend, uint64_t divisor, uint64_t* remainder) {
    uint64_t quotient = 0;
    uint64_t rest = 0;
    if (divisor == 0) {
        if (remainder != nullptr) *remainder = dividend;
        return ~static_cast<uint64_t>(0);
    }
    for (int bit = 63; bit >= 0; --bit) {
        rest = (rest << 1) | ((dividend >> bit) & 1);
        if (rest >= divisor) {
            rest -= divisor;
            quotient |= static_cast<uint64_t>(1) << bit;
        }
    }
    if (remainder != nullptr) *remainder = rest;
    return quotient;
}

uint64_t Magnitude(int64_t value) {
    return value < 0 ? static_cast<uint64_t>(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

uint64_t Negated(uint64_t value) { return static_cast<uint64_t>(0) - value; }

}  // namespace

extern "C" {

uint64_t __udivmoddi4(uint64_t dividend, uint64_t divisor, uint64_t* remainder) {
    return DivideUnsigned(dividend, divisor, remainder);
}

uint64_t __udivdi3(uint64_t dividend, uint64_t divisor) { return DivideUnsigned(dividend, divisor, nullptr); }

uint64_t __umoddi3(uint64_t dividend, uint64_t divisor) {
    uint64_t remainder;
    DivideUnsigned(dividend, divisor, &remainder);
    return remainder;
}

// Signed forms truncate toward zero; the remainder takes the dividend's sign.
int64_t __divmoddi4(int64_t dividend, int64_t divisor, int64_t* remainder) {
    uint64_t rest;
    uint64_t quotient = DivideUnsigned(Magnitude(dividend), Magnitude(divisor), &rest);
    if ((dividend < 0) != (divisor < 0)) quotient = Negated(quotient);
    if (remainder != nullptr) *remainder = static_cast<int64_t>(dividend < 0 ? Negated(rest) : rest);
    return static_cast<int64_t>(quotient);
}

int64_t __divdi3(int64_t dividend, int64_t divisor) { return __divmoddi4(dividend, divisor, nullptr); }

int64_t __moddi3(int64_t dividend, int64_t divisor) {
    int64_t remainder;
    __divmoddi4(dividend, divisor, &remainder);
    return remainder;
}

}  // extern "C"
