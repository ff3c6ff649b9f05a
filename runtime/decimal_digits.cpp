// decimal_digits.cpp — a 16-bit integer's decimal digits, with '-' before a negative one.
#include "runtime/decimal_digits.h"

int16_t FormatDecimalDigits(int16_t value, uint8_t (&text)[kDecimalDigitsCapacity]) {
    // Worked in 32 bits so that -32768 has a magnitude.
    int32_t magnitude = value < 0 ? -static_cast<int32_t>(value) : value;
    uint8_t reversed[5];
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
