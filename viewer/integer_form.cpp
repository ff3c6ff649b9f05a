// integer_form.cpp — a 16-bit integer as the console shows it: sign character, digits, one blank.
#include "viewer/integer_form.h"

#include "platform/console.h"
#include "runtime/decimal_digits.h"

int16_t FormatIntegerForm(int16_t value, uint8_t (&form)[kIntegerFormCapacity]) {
    uint8_t digits[kDecimalDigitsCapacity];
    const int16_t digitCount = FormatDecimalDigits(value, digits);
    int16_t length = 0;
    form[length++] = value < 0 ? '-' : ' ';
    for (int16_t i = value < 0 ? 1 : 0; i < digitCount; ++i) form[length++] = digits[i];
    form[length++] = ' ';
    return length;
}

void WriteIntegerForm(int16_t value) {
    uint8_t form[kIntegerFormCapacity];
    const int16_t length = FormatIntegerForm(value, form);
    ConsoleWrite(form, length);
}
