// byte_lists.cpp — parsing the command line's numbers, hex byte strings, number lists and pair lists.
#include "tools/mgewrite/byte_lists.h"

#include "platform/host/shown_text.h"

// Turns command-line text into bytes by strict parsing, where one bad character refuses the whole
// text. Number and pair lists are cut at their separators, and each piece goes through one range
// check built on ParseNumber; hex strings are read digit by digit instead. The list parsers clear
// their output first and fill `error` on refusal, so after a false return the output may hold the
// items read before the bad one.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

namespace {

// Empty pieces are kept: "1,,2" gives three parts and an empty text gives one empty part. That is
// how a doubled or trailing comma gets refused later, as an empty piece is no number.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t");
    return text.substr(begin, end - begin + 1);
}

bool ByteOf(const std::string& text, uint8_t& byte, std::string& error) {
    // Blanks are trimmed here because ParseNumber refuses them, so "1, 2" passes as a list.
    const std::optional<uint64_t> value = ParseNumber(Trim(text));
    if (!value || *value > 255) {
        error = "'" + ShownText(Trim(text)) + "' is not a number 0 to 255";
        return false;
    }
    byte = static_cast<uint8_t>(*value);
    return true;
}

}  // namespace

std::optional<uint64_t> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // A bare "0x" is too short to count as hex; it is read as decimal and refused at the 'x'.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const uint64_t base = hex ? 16 : 10;
    uint64_t value = 0;
    for (size_t i = hex ? 2 : 0; i < text.size(); ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0 || static_cast<uint64_t>(digit) >= base) return std::nullopt;
        // Tests before multiplying, so the value cannot wrap: 18446744073709551615 passes, and the
        // same number ending in 6 is refused.
        if (value > (UINT64_MAX - digit) / base) return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

bool ParseHexBytes(const std::string& text, std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    // The first digit of a pair waits here, -1 meaning none. "1F2e" and "1F 2e" both give 1Fh 2Eh,
    // while "1 F" is refused at the blank.
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == ',' || c == ':') {
            if (high >= 0) {
                error = "a lone hex digit before '" + ShownText(std::string(1, c)) + "'";
                return false;
            }
            continue;
        }
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            error = "'" + ShownText(std::string(1, c)) + "' is not a hex digit";
            return false;
        }
        if (high < 0) {
            high = digit;
        } else {
            bytes.push_back(static_cast<uint8_t>(high * 16 + digit));
            high = -1;
        }
    }
    if (high >= 0) {
        error = "an odd number of hex digits";
        return false;
    }
    return true;
}

bool ParseNumberList(const std::string& text, std::vector<uint8_t>& bytes, std::string& error) {
    bytes.clear();
    for (const std::string& part : Split(text, ',')) {
        uint8_t byte = 0;
        if (!ByteOf(part, byte, error)) return false;
        bytes.push_back(byte);
    }
    return true;
}

bool ParsePairList(const std::string& text, std::vector<RunPair>& pairs, std::string& error) {
    pairs.clear();
    // Without this, an empty text would split into one empty part and be refused, as
    // ParseNumberList does.
    if (Trim(text).empty()) return true;
    for (const std::string& part : Split(text, ',')) {
        const std::vector<std::string> halves = Split(part, ':');
        if (halves.size() != 2) {
            error = "'" + Trim(part) + "' is not count:value";
            return false;
        }
        RunPair pair{};
        if (!ByteOf(halves[0], pair.count, error) || !ByteOf(halves[1], pair.value, error)) return false;
        pairs.push_back(pair);
    }
    return true;
}
