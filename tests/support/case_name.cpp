// case_name.cpp — case names made of letters, digits and underscores only.
#include "tests/support/case_name.h"

#include <cstdio>

namespace picvue::test {
namespace {

bool IsLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string ByteWord(unsigned char c) {
    switch (c) {
        case ' ': return "sp";
        case '\t': return "tab";
        case '\r': return "cr";
        case '\n': return "lf";
        case '\0': return "nul";
        case '\a': return "bel";
        case '.': return "dot";
        case '\\': return "bs";
        case '/': return "slash";
        case ':': return "colon";
        case '?': return "q";
        case '*': return "star";
        case '_': return "us";
        case '-': return "dash";
        case ',': return "comma";
        case '"': return "quote";
        case '&': return "amp";
        case '+': return "plus";
        default: {
            char hex[8];
            std::snprintf(hex, sizeof hex, "x%02X", c);
            return hex;
        }
    }
}

void AppendPart(std::string& name, const std::string& part) {
    if (!name.empty()) name += '_';
    name += part;
}

}  // namespace

std::string SpelledName(std::string_view text) {
    std::string name;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t end = i + 1;
        if (IsLetterOrDigit(c)) {
            while (end < text.size() && IsLetterOrDigit(static_cast<unsigned char>(text[end]))) ++end;
            AppendPart(name, std::string(text.substr(i, end - i)));
        } else {
            while (end < text.size() && text[end] == text[i]) ++end;
            const size_t count = end - i;
            AppendPart(name, (count > 1 ? std::to_string(count) : std::string()) + ByteWord(c));
        }
        i = end;
    }
    return name.empty() ? "empty" : name;
}

std::string PhraseName(std::string_view phrase) {
    std::string name;
    bool gap = false;
    for (size_t i = 0; i < phrase.size(); ++i) {
        const char c = phrase[i];
        const bool startsAWord = i + 1 < phrase.size() && IsLetterOrDigit(static_cast<unsigned char>(phrase[i + 1]));
        if (c == '-' && startsAWord && (i == 0 || !IsLetterOrDigit(static_cast<unsigned char>(phrase[i - 1])))) {
            if (!name.empty()) name += '_';
            name += "minus";  // a sign: "-3" is "minus3", not "3"
            gap = false;
        } else if (IsLetterOrDigit(static_cast<unsigned char>(c))) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

std::string NumberName(long long value) { return value < 0 ? "minus" + std::to_string(-value) : std::to_string(value); }

std::string HexName(unsigned long long value, int digits) {
    char hex[24];
    std::snprintf(hex, sizeof hex, "0x%0*llX", digits, value);
    return hex;
}

}  // namespace picvue::test
