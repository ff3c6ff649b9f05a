// script_expression.cpp — one recursive-descent reader that checks an expression or computes it.
#include "runner/script_expression.h"

#include "runner/script_limits.h"
#include "runner/script_variables.h"
#include "runtime/error_numbers.h"
#include "runtime/failure.h"

namespace {

bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

int16_t HexValue(uint8_t c) {
    if (IsDigit(c)) return static_cast<int16_t>(c - '0');
    c = Upper(c);
    if (c >= 'A' && c <= 'F') return static_cast<int16_t>(c - 'A' + 10);
    return -1;
}

int16_t Wrap(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF)); }

// The reader's place in the text, what it is for, and the first thing found wrong.
struct Reader {
    const uint8_t* text;
    int16_t length;
    int16_t at;
    bool evaluate;  // false: check only
    int16_t depth;
    bool failed;
    ExpressionResult result;
    MessageText* error;
};

void SkipBlanks(Reader& r) {
    while (r.at < r.length && (r.text[r.at] == ' ' || r.text[r.at] == '\t')) ++r.at;
}

// The first failure is kept; those after it are consequences.
void Fail(Reader& r, const char* what) {
    if (r.failed) return;
    r.failed = true;
    AppendText(*r.error, "bad expression ");
    AppendQuoted(*r.error, r.text, r.length);
    AppendText(*r.error, ": ");
    AppendText(*r.error, what);
}

// The length of a name at r.at (0 when none starts there).
int16_t NameLength(const Reader& r) {
    if (r.at >= r.length || !IsLetter(r.text[r.at])) return 0;
    int16_t end = r.at + 1;
    while (end < r.length && (IsLetter(r.text[end]) || IsDigit(r.text[end]))) ++end;
    return static_cast<int16_t>(end - r.at);
}

// `what` and then the word or character at r.at: `a value is missing before "*"`.
void FailAt(Reader& r, const char* what) {
    if (r.failed) return;
    Fail(r, what);
    AppendText(*r.error, " ");
    const int16_t name = NameLength(r);
    AppendQuoted(*r.error, r.text + r.at, name > 0 ? name : 1);
}

// True when the word at r.at is the operator `word` (capitals), standing alone.
bool AtWord(const Reader& r, const char* word) {
    const int16_t length = NameLength(r);
    int16_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= length || Upper(r.text[r.at + i]) != static_cast<uint8_t>(word[i])) return false;
    }
    return i == length;
}

bool IsOperatorWord(const Reader& r) {
    return AtWord(r, "MOD") || AtWord(r, "AND") || AtWord(r, "OR") || AtWord(r, "NOT");
}

int16_t ReadOr(Reader& r);

// A decimal or &H literal; `negative` when a minus sign stood just before it.
int16_t ReadLiteral(Reader& r, bool negative) {
    const int16_t start = r.at;
    int32_t value = 0;
    bool tooLarge = false;
    if (r.text[r.at] == '&') {
        ++r.at;
        if (r.at >= r.length || Upper(r.text[r.at]) != 'H') {
            FailAt(r, "& must be followed by H and hex digits, not");
            return 0;
        }
        ++r.at;
        int16_t digits = 0;
        while (r.at < r.length && HexValue(r.text[r.at]) >= 0) {
            value = (value * 16 + HexValue(r.text[r.at])) & 0xFFFFF;
            ++digits;
            ++r.at;
        }
        if (digits == 0) {
            Fail(r, "&H needs one to four hex digits");
            return 0;
        }
        tooLarge = digits > 4;
        value = Wrap(value);
        if (negative) value = -value;
    } else {
        while (r.at < r.length && IsDigit(r.text[r.at])) {
            if (value <= 40000) value = value * 10 + (r.text[r.at] - '0');
            ++r.at;
        }
        if (negative) value = -value;
        tooLarge = value > 32767 || value < -32768;
    }
    if (r.at < r.length && (IsLetter(r.text[r.at]) || r.text[r.at] == '.')) {
        FailAt(r, "a number cannot go on with");
        return 0;
    }
    if (tooLarge && !r.failed) {
        r.failed = true;
        AppendText(*r.error, "number ");
        if (negative) AppendText(*r.error, "-");
        AppendBytes(*r.error, r.text + start, static_cast<int16_t>(r.at - start));
        AppendText(*r.error, " is outside -32768 to 32767");
        return 0;
    }
    return Wrap(value);
}

int16_t ReadVariable(Reader& r) {
    const int16_t length = NameLength(r);
    const uint8_t* name = r.text + r.at;
    r.at = static_cast<int16_t>(r.at + length);
    if (length > kScriptNameCapacity) {
        if (!r.failed) {
            r.failed = true;
            AppendText(*r.error, "name ");
            AppendQuoted(*r.error, name, length);
            AppendText(*r.error, " is longer than ");
            AppendDecimal(*r.error, kScriptNameCapacity);
            AppendText(*r.error, " characters");
        }
        return 0;
    }
    if (!r.evaluate) return 0;
    const Variable* variable = FindVariable(name, length);
    if (variable == nullptr) return 0;
    if (variable->kind == VariableKind::kInteger) return variable->integer;
    if (!r.failed) {
        r.failed = true;
        r.result = ExpressionResult::kNotAnInteger;
        AppendQuoted(*r.error, name, length);
        AppendText(*r.error, variable->kind == VariableKind::kText ? " is a string" : " is an array");
        AppendText(*r.error, ", not an integer");
    }
    return 0;
}

int16_t ReadOperand(Reader& r) {
    SkipBlanks(r);
    if (r.failed) return 0;
    if (r.at >= r.length) {
        Fail(r, "a value is missing at the end");
        return 0;
    }
    const uint8_t c = r.text[r.at];
    if (c == '-' || c == '+') {
        ++r.at;
        SkipBlanks(r);
        if (r.at < r.length && (IsDigit(r.text[r.at]) || r.text[r.at] == '&')) return ReadLiteral(r, c == '-');
        const int16_t value = ReadOperand(r);
        return c == '-' ? Wrap(-static_cast<int32_t>(value)) : value;
    }
    if (c == '(') {
        if (++r.depth > kExpressionNesting) {
            Fail(r, "parentheses nest deeper than 16");
            return 0;
        }
        ++r.at;
        const int16_t value = ReadOr(r);
        SkipBlanks(r);
        if (r.failed) return 0;
        if (r.at >= r.length) {
            Fail(r, "a ( has no )");
            return 0;
        }
        if (r.text[r.at] != ')') {
            FailAt(r, "an operator is missing before");
            return 0;
        }
        ++r.at;
        --r.depth;
        return value;
    }
    if (IsDigit(c) || c == '&') return ReadLiteral(r, false);
    if (IsLetter(c)) {
        if (IsOperatorWord(r)) {
            FailAt(r, "a value is missing before");
            return 0;
        }
        return ReadVariable(r);
    }
    FailAt(r, "a value is missing before");
    return 0;
}

int16_t Divide(Reader& r, int16_t left, int16_t right, bool remainder) {
    if (!r.evaluate) return 0;
    if (right == 0) RaiseError(kDivisionByZero);
    if (left == -32768 && right == -1) RaiseError(kOverflow);
    return remainder ? static_cast<int16_t>(left % right) : static_cast<int16_t>(left / right);
}

int16_t ReadProduct(Reader& r) {
    int16_t value = ReadOperand(r);
    while (!r.failed) {
        SkipBlanks(r);
        if (r.at >= r.length) break;
        const uint8_t c = r.text[r.at];
        if (c == '*' || c == '/') {
            ++r.at;
            const int16_t right = ReadOperand(r);
            if (r.failed) break;
            value = c == '*' ? Wrap(static_cast<int32_t>(value) * right) : Divide(r, value, right, false);
        } else if (AtWord(r, "MOD")) {
            r.at = static_cast<int16_t>(r.at + 3);
            const int16_t right = ReadOperand(r);
            if (r.failed) break;
            value = Divide(r, value, right, true);
        } else {
            break;
        }
    }
    return value;
}

int16_t ReadSum(Reader& r) {
    int16_t value = ReadProduct(r);
    while (!r.failed) {
        SkipBlanks(r);
        if (r.at >= r.length || (r.text[r.at] != '+' && r.text[r.at] != '-')) break;
        const bool minus = r.text[r.at++] == '-';
        const int16_t right = ReadProduct(r);
        value = Wrap(minus ? static_cast<int32_t>(value) - right : static_cast<int32_t>(value) + right);
    }
    return value;
}

// The comparison at r.at: 1 =, 2 <>, 3 <, 4 >, 5 <=, 6 >=; 0 when none. Its length goes to `size`.
int16_t Comparison(const Reader& r, int16_t& size) {
    if (r.at >= r.length) return 0;
    const uint8_t c = r.text[r.at];
    const uint8_t next = r.at + 1 < r.length ? r.text[r.at + 1] : 0;
    size = 2;
    if (c == '<' && next == '>') return 2;
    if (c == '<' && next == '=') return 5;
    if (c == '>' && next == '=') return 6;
    size = 1;
    if (c == '=') return 1;
    if (c == '<') return 3;
    if (c == '>') return 4;
    return 0;
}

int16_t ReadComparison(Reader& r) {
    int16_t value = ReadSum(r);
    while (!r.failed) {
        SkipBlanks(r);
        int16_t size = 0;
        const int16_t which = Comparison(r, size);
        if (which == 0) break;
        r.at = static_cast<int16_t>(r.at + size);
        const int16_t right = ReadSum(r);
        bool holds = false;
        switch (which) {
            case 1: holds = value == right; break;
            case 2: holds = value != right; break;
            case 3: holds = value < right; break;
            case 4: holds = value > right; break;
            case 5: holds = value <= right; break;
            default: holds = value >= right; break;
        }
        value = holds ? -1 : 0;
    }
    return value;
}

int16_t ReadNot(Reader& r) {
    SkipBlanks(r);
    if (AtWord(r, "NOT")) {
        r.at = static_cast<int16_t>(r.at + 3);
        return static_cast<int16_t>(~ReadNot(r));
    }
    return ReadComparison(r);
}

int16_t ReadAnd(Reader& r) {
    int16_t value = ReadNot(r);
    while (!r.failed) {
        SkipBlanks(r);
        if (!AtWord(r, "AND")) break;
        r.at = static_cast<int16_t>(r.at + 3);
        value = static_cast<int16_t>(value & ReadNot(r));
    }
    return value;
}

int16_t ReadOr(Reader& r) {
    int16_t value = ReadAnd(r);
    while (!r.failed) {
        SkipBlanks(r);
        if (!AtWord(r, "OR")) break;
        r.at = static_cast<int16_t>(r.at + 2);
        value = static_cast<int16_t>(value | ReadAnd(r));
    }
    return value;
}

int16_t ReadWhole(Reader& r) {
    const int16_t value = ReadOr(r);
    SkipBlanks(r);
    if (!r.failed && r.at < r.length) {
        if (r.text[r.at] == ')') {
            Fail(r, "a ) has no (");
        } else {
            FailAt(r, "an operator is missing before");
        }
    }
    return value;
}

}  // namespace

bool CheckExpression(const uint8_t* text, int16_t length, MessageText& error) {
    Reader r{text, length, 0, false, 0, false, ExpressionResult::kValue, &error};
    ReadWhole(r);
    return !r.failed;
}

ExpressionResult EvaluateExpression(const uint8_t* text, int16_t length, int16_t& value, MessageText& error) {
    Reader r{text, length, 0, true, 0, false, ExpressionResult::kValue, &error};
    value = ReadWhole(r);
    return r.result;
}
