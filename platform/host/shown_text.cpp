// shown_text.cpp — escaping names and values for message lines, and cutting long ones.
#include "platform/host/shown_text.h"

#include <cstdio>

unsigned Utf8CodePoint(const std::string& text, size_t i, size_t length) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    if (length == 1) return byte(i);
    unsigned value = byte(i) & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) value = value << 6 | (byte(i + k) & 0x3F);
    return value;
}

bool IsControlCharacter(unsigned codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) ||
           (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

namespace {

// \xNN, NN the byte in hex.
void AppendHex(std::string& out, unsigned char byte) {
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02X", byte);
    out += text;
}

}  // namespace

size_t Utf8SequenceLength(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    const unsigned value = Utf8CodePoint(text, i, length);
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return length;
}

std::string ShownText(const std::string& text, bool utf8) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (i >= kLongestShownText) {
            out += "...(" + std::to_string(text.size()) + " bytes)";
            break;
        }
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const size_t length = byte < 0x80 || utf8 ? Utf8SequenceLength(text, i) : 0;
        if (length == 0 || IsControlCharacter(Utf8CodePoint(text, i, length))) {
            for (size_t k = 0; k < (length == 0 ? 1 : length); ++k)
                AppendHex(out, static_cast<unsigned char>(text[i + k]));
            i += length == 0 ? 1 : length;
        } else if (byte == '\\') {
            out += "\\\\";
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}
