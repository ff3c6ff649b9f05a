// turtle_draw.cpp — TurtleDraw: carries out a direction string of letters S to Z, each followed by a distance.
#include "graphics/direction_number.h"
#include "graphics/graphics.h"
#include "platform/console.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"
#include "runtime/real_arithmetic.h"

namespace {

constexpr uint8_t kBell = 7;
constexpr uint8_t kDirectionLetters[] = {'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};

// The letter's direction number 1 to 8, or 0 for any other character.
int16_t DirectionOfLetter(uint8_t letter) {
    for (int16_t i = 0; i < 8; ++i) {
        if (kDirectionLetters[i] == letter) return static_cast<int16_t>(i + 1);
    }
    return 0;
}

// Decimal digits of |n|, 1 for 0.
int16_t DigitCount(int16_t n) {
    int32_t magnitude = n < 0 ? -static_cast<int32_t>(n) : n;
    int16_t count = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++count;
    }
    return count;
}

}  // namespace

void TurtleDraw(int16_t& x, int16_t& y, ByteString& commands, int16_t& colour) {
    for (;;) {
        if (commands.length == 0) return;
        int16_t direction = DirectionOfLetter(commands.chars[0]);
        if (direction == 0) {
            // The invalid letter and everything after it stay in commands.
            ConsoleWrite(&kBell, 1);
            return;
        }
        RemoveFront(commands, 1);
        const DirectionNumber number = ReadDirectionNumber(commands.chars, commands.length);
        if (number.overflow) RaiseError(kOverflow);
        int16_t distance = RoundToInteger(number.value);
        // As many characters go as |distance| has digits, whatever the number's written form.
        const int16_t taken = DigitCount(distance);
        if (commands.length < taken) RaiseError(kIllegalFunctionCall);
        RemoveFront(commands, taken);
        TurtleStep(x, y, direction, distance, colour);
    }
}
