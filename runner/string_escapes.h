// string_escapes.h — how a character stands in a script's double-quoted string: \" \\ and \xHH.
#pragma once

#include <stdint.h>

// Most bytes one character takes when written out (\xHH).
constexpr int16_t kLongestEscape = 4;

// Writes `character` as a script string would hold it into `out`: printable ASCII as itself,
// " and \ with a backslash before them, every other code as \x and two upper-case hex digits.
// Returns the number of bytes written.
int16_t EscapeCharacter(uint8_t character, uint8_t* out);

// The value 0 to 15 of a hex digit, or -1 when `character` is not one.
int16_t HexDigitValue(uint8_t character);
