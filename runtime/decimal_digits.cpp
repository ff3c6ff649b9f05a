// decimal_digits.cpp — an integer's decimal digits, with '-' before a negative one.
#include "runtime/decimal_digits.h"

int16_t FormatDecimalDigits(int32_t value, uint8_t (&text)[kDecimalDigitsCapacity]) {
    // Unsigned, so that the most negative value has a magnitude.
    uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    uint8_t reversed[10];
    int16_t count = 0;
    do {
        reversed[count++] = static_cast<uint8_t>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int16_t length = 0;
    if (value < 0) text[length++] = '-';
    while (count > 0) text[length++] = reversed[--count];
    return length;
}
