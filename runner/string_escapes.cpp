// string_escapes.cpp — writing a character in the script's string form, and reading hex digits.
#include "runner/string_escapes.h"

int16_t EscapeCharacter(uint8_t character, uint8_t* out) {
    if (character == '"' || character == '\\') {
        out[0] = '\\';
        out[1] = character;
        return 2;
    }
    if (character >= 0x20 && character < 0x7F) {
        out[0] = character;
        return 1;
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    out[0] = '\\';
    out[1] = 'x';
    out[2] = static_cast<uint8_t>(kHex[character >> 4]);
    out[3] = static_cast<uint8_t>(kHex[character & 0x0F]);
    return 4;
}

int16_t HexDigitValue(uint8_t character) {
    if (character >= '0' && character <= '9') return static_cast<int16_t>(character - '0');
    if (character >= 'A' && character <= 'F') return static_cast<int16_t>(character - 'A' + 10);
    if (character >= 'a' && character <= 'f') return static_cast<int16_t>(character - 'a' + 10);
    return -1;
}
