// script_literals.h — reading the literals of a script line: integers, reals and double-quoted strings.
//
// Integers: decimal with an optional sign, -32768 to 32767, or &H and one to four hex digits,
// taken as the 16-bit pattern (&HFFFF is -1). Reals: an optional sign, digits with a decimal
// point and/or an exponent (2.25, -.5, 1E-3), -32768 to 32767. Strings: up to 255 characters
// between double quotes, with the escapes \" \\ and \xHH; any other byte stands for itself.
#pragma once

#include <stdint.h>

#include "runtime/byte_string.h"

enum class NumberForm : uint8_t {
    kInteger,     // `integer` holds the value
    kReal,        // `real` holds the value, rounded to single precision
    kOutOfRange,  // a well-formed number outside -32768 to 32767
    kMalformed,   // not a number
};

// Reads the whole word of `length` bytes as a number.
NumberForm ReadNumber(const uint8_t* word, int16_t length, int16_t& integer, float& real);

enum class StringForm : uint8_t {
    kString,        // read; `end` is just past the closing quote
    kUnterminated,  // no closing quote on the line
    kBadEscape,     // a backslash not followed by ", \ or x and two hex digits; `end` is at the backslash
    kTooLong,       // more than 255 characters
};

// Reads the string literal whose opening quote is at line[start] into `text`.
StringForm ReadString(const uint8_t* line, int16_t length, int16_t start, int16_t& end, ByteString& text);
