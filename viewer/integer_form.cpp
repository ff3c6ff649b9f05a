// integer_form.cpp — a 16-bit integer as the console shows it: sign character, digits, one blank.
#include "viewer/integer_form.h"

#include "platform/console.h"

int16_t FormatIntegerForm(int16_t value, uint8_t (&form)[kIntegerFormCapacity]) {
    // Worked in 32 bits so that -32768 has a magnitude.
    int32_t magnitude = value < 0 ? -static_cast<int32_t>(value) : value;
    uint8_t digits[5];
    int16_t digitCount = 0;
    do {
        digits[digitCount++] = static_cast<uint8_t>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    int16_t length = 0;
    form[length++] = value < 0 ? '-' : ' ';
    while (digitCount > 0) form[length++] = digits[--digitCount];
    form[length++] = ' ';
    return length;
}

void WriteIntegerForm(int16_t value) {
    uint8_t form[kIntegerFormCapacity];
    const int16_t length = FormatIntegerForm(value, form);
    ConsoleWrite(form, length);
}
