// byte_string.h — the system's string: up to 255 8-bit characters with an explicit length, no heap.
#pragma once

#include <stdint.h>

struct ByteString {
    static constexpr int16_t kCapacity = 255;

    uint8_t chars[kCapacity];
    int16_t length;

    // An empty string.
    constexpr ByteString() : chars{}, length(0) {}

    // The characters of a NUL-terminated literal (cut at the capacity).
    constexpr ByteString(const char* text) : chars{}, length(0) {
        while (text[length] != '\0' && length < kCapacity) {
            chars[length] = static_cast<uint8_t>(text[length]);
            ++length;
        }
    }

    // `count` bytes (cut at the capacity).
    constexpr ByteString(const uint8_t* bytes, int16_t count) : chars{}, length(0) {
        while (length < count && length < kCapacity) {
            chars[length] = bytes[length];
            ++length;
        }
    }
};

// Appends one character; a full string reports error 14, "Out of string space".
void AppendChar(ByteString& text, uint8_t character);

// Removes the first `count` characters (0 <= count <= length).
void RemoveFront(ByteString& text, int16_t count);

// True when both hold the same bytes.
bool SameText(const ByteString& a, const ByteString& b);
