// direction_number.cpp — reading the hexadecimal, octal or decimal number at the front of a direction string.
#include "graphics/direction_number.h"

namespace {

// Mantissa digits are taken while the mantissa stays below this (so it fits 64 bits exactly).
constexpr uint64_t kMantissaLimit = 1000000000000000000ULL;
// Decimal exponents are held within this, far beyond any 16-bit value but inside the range of
// an extended real even with a 19-digit mantissa.
constexpr int32_t kExponentLimit = 4900;

class TextCursor {
public:
    TextCursor(const uint8_t* text, int16_t length) : text_(text), length_(length < 0 ? 0 : length), at_(0) {}
    bool AtEnd() const { return at_ >= length_; }
    uint8_t Peek() const { return text_[at_]; }
    void Advance() { ++at_; }

private:
    const uint8_t* text_;
    int16_t length_;
    int16_t at_;
};

bool IsDecimalDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Blanks skipped before the ampersand of a hexadecimal or octal number.
bool IsBlankBeforeAmpersand(uint8_t c) { return c == ' ' || c == '\t' || c == '\n'; }

// Blanks skipped anywhere in a decimal number.
bool IsBlankInDecimal(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

uint8_t UpperCase(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

// The digit's value in `radix` (8 or 16), or -1.
int16_t DigitValue(uint8_t c, int16_t radix) {
    int16_t value = -1;
    const uint8_t upper = UpperCase(c);
    if (IsDecimalDigit(c)) value = static_cast<int16_t>(c - '0');
    else if (upper >= 'A' && upper <= 'F') value = static_cast<int16_t>(upper - 'A' + 10);
    return value < radix ? value : -1;
}

void SkipDecimalBlanks(TextCursor& cursor) {
    while (!cursor.AtEnd() && IsBlankInDecimal(cursor.Peek())) cursor.Advance();
}

// Digits in `radix` as a 16-bit value: 8000h-FFFFh are negative, more than 16 bits overflow.
DirectionNumber ReadRadixDigits(TextCursor& cursor, int16_t radix) {
    int32_t value = 0;
    while (!cursor.AtEnd()) {
        const int16_t digit = DigitValue(cursor.Peek(), radix);
        if (digit < 0) break;
        value = value * radix + digit;
        if (value > 0xFFFF) return {0.0L, true};
        cursor.Advance();
    }
    if (value > 0x7FFF) value -= 0x10000;
    return {static_cast<Extended>(value), false};
}

// After the ampersand: H for hexadecimal, O or a digit for octal, anything else is no number.
DirectionNumber ReadAfterAmpersand(TextCursor& cursor) {
    if (cursor.AtEnd()) return {0.0L, false};
    const uint8_t marker = UpperCase(cursor.Peek());
    if (marker == 'H') {
        cursor.Advance();
        return ReadRadixDigits(cursor, 16);
    }
    if (marker == 'O') {
        cursor.Advance();
        return ReadRadixDigits(cursor, 8);
    }
    if (IsDecimalDigit(marker)) return ReadRadixDigits(cursor, 8);
    return {0.0L, false};
}

// 10^power for 0 <= power <= kExponentLimit (exact up to 10^27; never past 10^4900).
Extended PowerOfTen(int32_t power) {
    Extended result = 1.0L;
    Extended square = 10.0L;
    while (power > 0) {
        if (power % 2 != 0) result *= square;
        power /= 2;
        if (power > 0) square *= square;
    }
    return result;
}

int32_t AddClamped(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > kExponentLimit) return kExponentLimit;
    if (sum < -kExponentLimit) return -kExponentLimit;
    return static_cast<int32_t>(sum);
}

// Takes a sign if one comes next; true when it is a minus.
bool TakeSign(TextCursor& cursor) {
    if (cursor.AtEnd() || (cursor.Peek() != '+' && cursor.Peek() != '-')) return false;
    const bool negative = cursor.Peek() == '-';
    cursor.Advance();
    return negative;
}

DirectionNumber ReadDecimal(TextCursor& cursor) {
    SkipDecimalBlanks(cursor);
    const bool negative = TakeSign(cursor);
    uint64_t mantissa = 0;
    int32_t scale = 0;  // power of ten the mantissa stands for
    bool pointSeen = false;
    for (;;) {
        SkipDecimalBlanks(cursor);
        if (cursor.AtEnd()) break;
        const uint8_t c = cursor.Peek();
        if (IsDecimalDigit(c)) {
            if (mantissa < kMantissaLimit) {
                mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
                if (pointSeen) scale = AddClamped(scale, -1);
            } else if (!pointSeen) {
                scale = AddClamped(scale, 1);  // a digit past the 19th counts as a power of ten
            }
            cursor.Advance();
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
            cursor.Advance();
        } else {
            break;
        }
    }
    if (!cursor.AtEnd()) {
        const uint8_t marker = UpperCase(cursor.Peek());
        if (marker == 'E' || marker == 'D') {
            cursor.Advance();
            SkipDecimalBlanks(cursor);
            const bool exponentNegative = TakeSign(cursor);
            int32_t exponent = 0;
            for (;;) {
                SkipDecimalBlanks(cursor);
                if (cursor.AtEnd() || !IsDecimalDigit(cursor.Peek())) break;
                exponent = exponent * 10 + (cursor.Peek() - '0');
                if (exponent > kExponentLimit) exponent = kExponentLimit;
                cursor.Advance();
            }
            scale = AddClamped(scale, exponentNegative ? -exponent : exponent);
        }
    }
    Extended value = static_cast<Extended>(mantissa);
    if (mantissa != 0) {
        if (scale > 0) value *= PowerOfTen(scale);
        else if (scale < 0) value /= PowerOfTen(-scale);
    }
    return {negative ? -value : value, false};
}

}  // namespace

DirectionNumber ReadDirectionNumber(const uint8_t* text, int16_t length) {
    TextCursor cursor(text, length);
    TextCursor lookahead = cursor;
    while (!lookahead.AtEnd() && IsBlankBeforeAmpersand(lookahead.Peek())) lookahead.Advance();
    if (!lookahead.AtEnd() && lookahead.Peek() == '&') {
        lookahead.Advance();
        return ReadAfterAmpersand(lookahead);
    }
    return ReadDecimal(cursor);
}
