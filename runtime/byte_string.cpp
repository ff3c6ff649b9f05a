// byte_string.cpp — appending to, cutting and comparing fixed-capacity strings.
#include "runtime/byte_string.h"

#include "runtime/error_numbers.h"
#include "runtime/failure.h"

void AppendChar(ByteString& text, uint8_t character) {
    if (text.length >= ByteString::kCapacity) RaiseError(kOutOfStringSpace);
    text.chars[text.length++] = character;
}

void RemoveFront(ByteString& text, int16_t count) {
    if (count < 0) RaiseError(kIllegalFunctionCall);
    if (count > text.length) count = text.length;
    for (int16_t i = count; i < text.length; ++i) text.chars[i - count] = text.chars[i];
    text.length = static_cast<int16_t>(text.length - count);
}

bool SameText(const ByteString& a, const ByteString& b) {
    if (a.length != b.length) return false;
    for (int16_t i = 0; i < a.length; ++i) {
        if (a.chars[i] != b.chars[i]) return false;
    }
    return true;
}
