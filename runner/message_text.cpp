// message_text.cpp — appending text, numbers and quoted words to a fixed-size message.
#include "runner/message_text.h"

#include "runner/string_escapes.h"
#include "runtime/decimal_digits.h"

void AppendBytes(MessageText& message, const uint8_t* bytes, int16_t count) {
    for (int16_t i = 0; i < count && message.length < kScriptMessageCapacity; ++i) {
        message.chars[message.length++] = bytes[i];
    }
}

void AppendText(MessageText& message, const char* text) {
    int16_t count = 0;
    while (text[count] != '\0') ++count;
    AppendBytes(message, reinterpret_cast<const uint8_t*>(text), count);
}

void AppendDecimal(MessageText& message, int32_t number) {
    uint8_t digits[kDecimalDigitsCapacity];
    AppendBytes(message, digits, FormatDecimalDigits(number, digits));
}

void AppendQuoted(MessageText& message, const uint8_t* bytes, int16_t count) {
    uint8_t quote = '"';
    AppendBytes(message, &quote, 1);
    for (int16_t i = 0; i < count; ++i) {
        uint8_t written[kLongestEscape];
        const int16_t length = EscapeCharacter(bytes[i], written);
        AppendBytes(message, written, length);
    }
    AppendBytes(message, &quote, 1);
}
