// fuzz_turtle.cpp — libFuzzer target: the direction-string number reader and TurtleDraw never crash or misbehave.
//
// Input: byte 0 picks the mode (8, 9, 10, or text mode 3, which the toolkit does not draw in), bytes 1-4 the start position, the rest is the
// direction string (up to 255 characters); the whole input is also read as a number.
#include <cstddef>
#include <cstdint>

#include "fuzz/turtle/fuzz_machine.h"
#include "graphics/direction_number.h"
#include "graphics/graphics.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"
#include "showing/core_run.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader: any bytes give a finite value or a 16-bit overflow.
    const int16_t readLength = static_cast<int16_t>(size > 32767 ? 32767 : size);
    const DirectionNumber number = ReadDirectionNumber(data, readLength);
    Check(number.value == number.value);                           // not a NaN
    Check(number.value < 1.0e4931L && number.value > -1.0e4931L);  // finite

    if (size < 5) return 0;
    static const uint8_t kModes[] = {8, 9, 10, 3};
    const uint8_t mode = kModes[data[0] % 4];
    fuzzMachine.Start(mode);
    int16_t x = static_cast<int16_t>(data[1] | (data[2] << 8));
    int16_t y = static_cast<int16_t>(data[3] | (data[4] << 8));
    const int16_t startX = x;
    const int16_t startY = y;
    ByteString commands(data + 5, static_cast<int16_t>(size - 5 > 255 ? 255 : size - 5));
    const int16_t startLength = commands.length;
    int16_t colour = 7;

    auto draw = [&] { TurtleDraw(x, y, commands, colour); };
    const int16_t raised = RunCoreBody(draw);

    // Only "Illegal function call" and "Overflow" can come out of a direction string.
    Check(raised == 0 || raised == kIllegalFunctionCall || raised == kOverflow);
    Check(commands.length >= 0 && commands.length <= startLength);
    // In modes 8 to 10 every move ends on the screen.
    const bool moved = x != startX || y != startY || fuzzMachine.pixels > 0;
    const GraphicsModeGeometry* geometry = FindGraphicsMode(mode);
    if (moved && geometry != nullptr) {
        Check(x >= 0 && x < geometry->width && y >= 0 && y < geometry->height);
    }
    return 0;
}
