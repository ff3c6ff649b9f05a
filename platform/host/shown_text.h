// shown_text.h — a name or value as a message shows it: nothing in it can act on a terminal, and a long one is cut.
#pragma once

#include <cstddef>
#include <string>

// The longest text a message shows of one name or value, in bytes, before it is cut.
constexpr size_t kLongestShownText = 240;

// Length of the valid UTF-8 sequence starting at text[i], or 0 when none starts there.
size_t Utf8SequenceLength(const std::string& text, size_t i);

// Code point of the valid UTF-8 sequence of `length` bytes at text[i] (Utf8SequenceLength's).
unsigned Utf8CodePoint(const std::string& text, size_t i, size_t length);

// True for the characters ShownText escapes: C0, DEL, C1 and the direction overrides.
bool IsControlCharacter(unsigned codePoint);

// `text` for a message line: printable ASCII and (when `utf8`) valid UTF-8 characters as they
// stand; a backslash as \\; control characters (C0, DEL, the C1 range U+0080 to U+009F, the
// direction overrides U+202A to U+202E and U+2066 to U+2069) and bytes that are no valid UTF-8 as
// \xNN. Longer than kLongestShownText, it is cut at a character's end and "...(N bytes)" added.
std::string ShownText(const std::string& text, bool utf8 = true);
