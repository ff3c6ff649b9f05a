// script_parser.cpp — splitting a line into words and classifying each: a number, a string, a name or an expression.
#include "runner/script_parser.h"

#include "runner/script_expression.h"
#include "runner/script_literals.h"
#include "runner/statement_forms.h"

namespace {

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }
bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool StartsNumber(uint8_t c) { return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == '&'; }
bool StartsExpression(uint8_t c) { return IsLetter(c) || StartsNumber(c) || c == '('; }

struct Word {
    int16_t start;
    int16_t length;
};

// The end of the word that starts at line[i]: the next blank or # outside parentheses.
int16_t WordEnd(const uint8_t* line, int16_t length, int16_t i) {
    int16_t depth = 0;
    for (; i < length; ++i) {
        const uint8_t c = line[i];
        if (depth == 0 && (IsBlank(c) || c == '#')) break;
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
    }
    return i;
}

// Only letters, digits and underscores after a first letter or underscore.
bool IsPlainName(const uint8_t* line, Word word) {
    if (!IsLetter(line[word.start])) return false;
    for (int16_t i = 1; i < word.length; ++i) {
        const uint8_t c = line[word.start + i];
        if (!IsLetter(c) && !IsDigit(c)) return false;
    }
    return true;
}

// A sign, then only letters, digits, points and ampersands: a malformed number rather than a
// malformed expression ("12ab", "1.2.3", "&HG1").
bool LooksLikeNumber(const uint8_t* line, Word word) {
    int16_t i = line[word.start] == '+' || line[word.start] == '-' ? 1 : 0;
    if (i == word.length) return true;
    if (line[word.start + i] == '(' || IsLetter(line[word.start + i])) return false;
    for (; i < word.length; ++i) {
        const uint8_t c = line[word.start + i];
        if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '&') return false;
    }
    return true;
}

// True when the word holds a character that only an expression can: an operator or a parenthesis.
bool HasOperator(const uint8_t* line, Word word) {
    for (int16_t i = 0; i < word.length; ++i) {
        switch (line[word.start + i]) {
            case '+':
            case '-':
            case '*':
            case '/':
            case '(':
            case ')':
            case '<':
            case '>':
            case '=': return true;
            default: break;
        }
    }
    return false;
}

bool CheckNameLength(const uint8_t* line, Word word, MessageText& error) {
    if (word.length <= kScriptNameCapacity) return true;
    AppendText(error, "name ");
    AppendQuoted(error, line + word.start, word.length);
    AppendText(error, " is longer than ");
    AppendDecimal(error, kScriptNameCapacity);
    AppendText(error, " characters");
    return false;
}

// An operator alone, as blanks leave it when they cut an expression apart: "+", ">=", "MOD".
// A lone + or - counts only between two words; at the line's end it is a malformed number.
bool IsLoneOperator(const uint8_t* line, Word word, bool moreFollow) {
    const uint8_t first = line[word.start];
    if (first == '*' || first == '/' || first == '<' || first == '>' || first == '=') return true;
    if ((first == '+' || first == '-') && word.length == 1) return moreFollow;
    if (word.length < 2 || word.length > 3) return false;
    uint8_t upper[3];
    for (int16_t i = 0; i < word.length; ++i) {
        const uint8_t c = line[word.start + i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c;
    }
    if (word.length == 2) return upper[0] == 'O' && upper[1] == 'R';
    return (upper[0] == 'M' && upper[1] == 'O' && upper[2] == 'D') ||
           (upper[0] == 'A' && upper[1] == 'N' && upper[2] == 'D');
}

// Reads one argument word (not a string) into `argument`.
bool ReadArgument(const uint8_t* line, Word word, bool moreFollow, Argument& argument, MessageText& error) {
    argument.start = word.start;
    argument.length = word.length;
    const uint8_t first = line[word.start];
    if (IsLoneOperator(line, word, moreFollow)) {
        AppendQuoted(error, line + word.start, word.length);
        AppendText(error, " stands alone: an expression has no blanks outside parentheses (x+1 or (x + 1))");
        return false;
    }
    if (!StartsExpression(first)) {
        AppendText(error, "unexpected character ");
        AppendQuoted(error, line + word.start, 1);
        return false;
    }
    if (IsPlainName(line, word)) {
        argument.kind = ArgumentKind::kName;
        return CheckNameLength(line, word, error);
    }
    if (StartsNumber(first)) {
        switch (ReadNumber(line + word.start, word.length, argument.integer, argument.real)) {
            case NumberForm::kInteger: argument.kind = ArgumentKind::kInteger; return true;
            case NumberForm::kReal: argument.kind = ArgumentKind::kReal; return true;
            case NumberForm::kOutOfRange:
                AppendText(error, "number ");
                AppendBytes(error, line + word.start, word.length);
                AppendText(error, " is outside -32768 to 32767");
                return false;
            case NumberForm::kMalformed: break;
        }
    }
    argument.kind = ArgumentKind::kExpression;
    MessageText expressionError;
    if (CheckExpression(line + word.start, word.length, expressionError)) return true;
    if (StartsNumber(first) && LooksLikeNumber(line, word)) {
        AppendText(error, "bad number ");
        AppendQuoted(error, line + word.start, word.length);
    } else if (IsLetter(first) && !HasOperator(line, word)) {
        AppendText(error, "bad name ");
        AppendQuoted(error, line + word.start, word.length);
    } else {
        AppendBytes(error, expressionError.chars, expressionError.length);
    }
    return false;
}

// Reads a string literal at line[start] into the statement's text (the first) or a scratch.
bool ReadStringArgument(const uint8_t* line, int16_t length, int16_t start, Argument& argument, ByteString& text,
                        int16_t& end, MessageText& error) {
    switch (ReadString(line, length, start, end, text)) {
        case StringForm::kString: break;
        case StringForm::kUnterminated: AppendText(error, "string has no closing quote"); return false;
        case StringForm::kBadEscape:
            AppendText(error, "bad escape in string: only \\\", \\\\ and \\xHH are known");
            return false;
        case StringForm::kTooLong: AppendText(error, "string is longer than 255 characters"); return false;
    }
    if (end < length && !IsBlank(line[end]) && line[end] != '#') {
        AppendText(error, "a blank must follow the closing quote of a string");
        return false;
    }
    argument.kind = ArgumentKind::kText;
    argument.start = start;
    argument.length = static_cast<int16_t>(end - start);
    return true;
}

}  // namespace

bool OpensConstruct(StatementKind kind) {
    return kind == StatementKind::kFor || kind == StatementKind::kIf || kind == StatementKind::kSub;
}

bool ParseLine(const uint8_t* line, int16_t length, Statement& statement, MessageText& error) {
    statement.kind = StatementKind::kNothing;
    statement.operation = nullptr;
    statement.argumentCount = 0;
    statement.text.length = 0;
    if (length > kScriptLineCapacity) {
        AppendText(error, "line is longer than 255 characters");
        return false;
    }

    Word first{0, 0};
    bool haveFirst = false;
    StatementKind restKind = StatementKind::kNothing;
    bool haveText = false;
    ByteString scratch;
    int16_t i = 0;
    while (true) {
        while (i < length && IsBlank(line[i])) ++i;
        if (i >= length || line[i] == '#') break;
        if (!haveFirst) {
            const int16_t start = i;
            while (i < length && !IsBlank(line[i]) && line[i] != '#') ++i;
            first = Word{start, static_cast<int16_t>(i - start)};
            haveFirst = true;
            restKind = KeywordKind(line + first.start, first.length);
            continue;
        }
        if (statement.argumentCount >= kScriptWordCapacity) {
            AppendText(error, "too many words on the line");
            return false;
        }
        Argument& argument = statement.arguments[statement.argumentCount];
        if (line[i] == '"') {
            int16_t end = i;
            if (!ReadStringArgument(line, length, i, argument, haveText ? scratch : statement.text, end, error)) {
                return false;
            }
            haveText = true;
            i = end;
        } else if ((restKind == StatementKind::kLet && statement.argumentCount == 1) ||
                   (restKind == StatementKind::kIf && statement.argumentCount == 0)) {
            // let's value and if's condition run to the comment or the line's end, blanks and all.
            const int16_t start = i;
            while (i < length && line[i] != '#') ++i;
            int16_t end = i;
            while (IsBlank(line[end - 1])) --end;
            if (!ReadArgument(line, Word{start, static_cast<int16_t>(end - start)}, false, argument, error)) {
                return false;
            }
        } else {
            const int16_t start = i;
            i = WordEnd(line, length, i);
            int16_t after = i;
            while (after < length && IsBlank(line[after])) ++after;
            const bool moreFollow = after < length && line[after] != '#';
            if (!ReadArgument(line, Word{start, static_cast<int16_t>(i - start)}, moreFollow, argument, error)) {
                return false;
            }
        }
        ++statement.argumentCount;
    }
    if (!haveFirst) return true;

    if (!IsLetter(line[first.start])) {
        AppendText(error, "a line starts with an operation name or a keyword (let, for, if...), not ");
        AppendBytes(error, line + first.start, first.length);
        return false;
    }
    statement.kind = restKind;
    if (statement.kind == StatementKind::kOperation) {
        statement.operation = FindOperation(line + first.start, first.length);
        if (statement.operation == nullptr) {
            AppendText(error, "unknown operation ");
            AppendQuoted(error, line + first.start, first.length);
            const char* nearest = NearestOperation(line + first.start, first.length);
            if (nearest != nullptr) {
                AppendText(error, " (did you mean ");
                AppendText(error, nearest);
                AppendText(error, "?)");
            }
            return false;
        }
    }
    return CheckStatementForm(line, statement, error);
}
