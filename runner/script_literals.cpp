// script_literals.cpp — integer, real and string literals of a script line, read without any library.
#include "runner/script_literals.h"

#include "runner/string_escapes.h"

namespace {

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// The 16-bit range, held in 32 bits so that wider values can be compared with it. ReadNumber holds
// reals to the same range.
constexpr int32_t kLowest = -32768;
constexpr int32_t kHighest = 32767;
// Digits beyond these are dropped (integers) or only scale the value (reals).
constexpr int16_t kMostSignificantDigits = 19;
// Digits stop being added once the exponent reaches this, so it never passes 99999 and cannot
// overflow however many are written.
constexpr int32_t kExponentCap = 10000;

NumberForm ReadHex(const uint8_t* word, int16_t length, int16_t& integer) {
    // A bare &H has no digit to read.
    if (length < 3) return NumberForm::kMalformed;
    int32_t value = 0;
    for (int16_t i = 2; i < length; ++i) {
        const int16_t digit = HexDigitValue(word[i]);
        if (digit < 0) return NumberForm::kMalformed;
        // A fifth digit is out of range even after leading zeros, as in &H00001. The digit test
        // comes first, so &H1234G is malformed instead.
        if (i >= 6) return NumberForm::kOutOfRange;
        value = value * 16 + digit;
    }
    // The four digits are taken as a bit pattern: &HFFFF becomes -1 and &H8000 becomes -32768.
    integer = static_cast<int16_t>(static_cast<uint16_t>(value));
    return NumberForm::kInteger;
}

// An exponent of 0 gives 1.
long double PowerOfTen(int32_t exponent) {
    long double power = 1.0L;
    for (int32_t i = 0; i < exponent; ++i) power *= 10.0L;
    return power;
}

// Takes a sign at word[i] if there is one; true when it is a minus.
bool TakeSign(const uint8_t* word, int16_t length, int16_t& i) {
    if (i >= length || (word[i] != '+' && word[i] != '-')) return false;
    return word[i++] == '-';
}

}  // namespace

// A point or an exponent makes the number real, so 100 is an integer and 1E2 is not. Only the
// output that matches the returned form is set; on failure neither is.
NumberForm ReadNumber(const uint8_t* word, int16_t length, int16_t& integer, float& real) {
    if (length >= 2 && word[0] == '&' && (word[1] == 'H' || word[1] == 'h')) {
        return ReadHex(word, length, integer);
    }
    int16_t i = 0;
    const bool negative = TakeSign(word, length, i);
    uint64_t mantissa = 0;
    int16_t significant = 0;
    int32_t scale = 0;  // the value is mantissa x 10^scale
    int16_t digits = 0;
    for (; i < length && IsDigit(word[i]); ++i, ++digits) {
        // Leading zeros count as digits read but use up none of the 19 significant ones.
        if (mantissa == 0 && word[i] == '0') continue;
        if (significant < kMostSignificantDigits) {
            mantissa = mantissa * 10 + (word[i] - '0');
            ++significant;
        } else {
            // A digit dropped before the point still makes the number ten times larger.
            ++scale;
        }
    }
    bool isReal = false;
    if (i < length && word[i] == '.') {
        isReal = true;
        for (++i; i < length && IsDigit(word[i]); ++i, ++digits) {
            if (mantissa == 0 && word[i] == '0') {
                // Zeros between the point and the first other digit only move the scale: 0.05 ends
                // as mantissa 5 and scale -2.
                --scale;
                continue;
            }
            if (significant < kMostSignificantDigits) {
                mantissa = mantissa * 10 + (word[i] - '0');
                ++significant;
                --scale;
            }
        }
    }
    // Refuses a lone sign or point. A digit on one side of the point is enough, so 5. and .5 both
    // pass.
    if (digits == 0) return NumberForm::kMalformed;
    if (i < length && (word[i] == 'E' || word[i] == 'e')) {
        isReal = true;
        ++i;
        const bool exponentNegative = TakeSign(word, length, i);
        int32_t exponent = 0;
        int16_t exponentDigits = 0;
        for (; i < length && IsDigit(word[i]); ++i, ++exponentDigits) {
            if (exponent < kExponentCap) exponent = exponent * 10 + (word[i] - '0');
        }
        if (exponentDigits == 0) return NumberForm::kMalformed;
        // Adds to the scale the fraction left: 12.5E1 has mantissa 125 and scale -1, which becomes
        // 0.
        scale += exponentNegative ? -exponent : exponent;
    }
    if (i != length) return NumberForm::kMalformed;

    if (!isReal) {
        if (scale > 0) return NumberForm::kOutOfRange;  // more than 19 digits
        const int64_t value = negative ? -static_cast<int64_t>(mantissa) : static_cast<int64_t>(mantissa);
        if (value < kLowest || value > kHighest) return NumberForm::kOutOfRange;
        integer = static_cast<int16_t>(value);
        return NumberForm::kInteger;
    }
    long double value = 0.0L;
    if (mantissa != 0) {
        // The sum is the number of digits before the point. Stopping here keeps the scale passed
        // to PowerOfTen at 5 or less; values such as 123456.7 get through and fail the range check
        // below.
        if (scale + significant > 6) return NumberForm::kOutOfRange;  // 10^6 or more
        value = static_cast<long double>(mantissa);
        // 10^n is exact in extended precision up to n = 27, so the one division rounds once.
        if (scale >= 0) {
            value *= PowerOfTen(scale);
        } else {
            int32_t down = -scale;
            // Larger divisors are split: 1E-30 is divided by 10^27 and then by 10^3. A hugely
            // negative exponent ends at 0.
            while (down > 27) {
                value /= PowerOfTen(27);
                down -= 27;
            }
            value /= PowerOfTen(down);
        }
    }
    if (negative) value = -value;
    // Checked before narrowing to float, so 32767.5 is refused and not rounded into range.
    if (value < kLowest || value > kHighest) return NumberForm::kOutOfRange;
    real = static_cast<float>(value);
    return NumberForm::kReal;
}

// `start` is the index of the opening quote, which is skipped unchecked. `end` has a meaning for
// two results only: just past the closing quote for kString, and the backslash for kBadEscape.
StringForm ReadString(const uint8_t* line, int16_t length, int16_t start, int16_t& end, ByteString& text) {
    text.length = 0;
    int16_t i = static_cast<int16_t>(start + 1);
    while (i < length) {
        uint8_t c = line[i];
        if (c == '"') {
            end = static_cast<int16_t>(i + 1);
            return StringForm::kString;
        }
        if (c == '\\') {
            end = i;
            if (i + 1 >= length) return StringForm::kBadEscape;
            const uint8_t escaped = line[i + 1];
            if (escaped == '"' || escaped == '\\') {
                c = escaped;
                // Both characters of the escape are stepped over, so an escaped quote does not
                // close the string.
                i = static_cast<int16_t>(i + 2);
            } else if (escaped == 'x' && i + 3 < length && HexDigitValue(line[i + 2]) >= 0 &&
                       HexDigitValue(line[i + 3]) >= 0) {
                // Exactly two hex digits are taken: \x41 stores the one byte 65, and a third digit
                // would be ordinary text.
                c = static_cast<uint8_t>(HexDigitValue(line[i + 2]) * 16 + HexDigitValue(line[i + 3]));
                i = static_cast<int16_t>(i + 4);
            } else {
                return StringForm::kBadEscape;
            }
        } else {
            ++i;
        }
        // Tested after the escape is decoded, so the limit counts stored bytes, not characters
        // written. A string of exactly kCapacity bytes still fits.
        if (text.length >= ByteString::kCapacity) return StringForm::kTooLong;
        text.chars[text.length++] = c;
    }
    return StringForm::kUnterminated;
}
