// script_parser.cpp — splitting a line into words, classifying them, and checking each statement's form.
#include "runner/script_parser.h"

#include "runner/script_literals.h"

namespace {

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }
bool IsLetter(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool StartsNumber(uint8_t c) { return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == '&'; }

struct Word {
    int16_t start;
    int16_t length;
};

bool WordIs(const uint8_t* line, Word word, const char* text) {
    int16_t i = 0;
    for (; i < word.length; ++i) {
        if (text[i] == '\0' || static_cast<uint8_t>(text[i]) != line[word.start + i]) return false;
    }
    return text[i] == '\0';
}

void AppendWord(MessageText& error, const uint8_t* line, int16_t start, int16_t length) {
    AppendBytes(error, line + start, length);
}

void AppendQuotedWord(MessageText& error, const uint8_t* line, int16_t start, int16_t length) {
    AppendQuoted(error, line + start, length);
}

// Checks a name word: a letter or underscore, then letters, digits and underscores.
bool CheckName(const uint8_t* line, Word word, MessageText& error) {
    for (int16_t i = 0; i < word.length; ++i) {
        const uint8_t c = line[word.start + i];
        if (!IsLetter(c) && !(i > 0 && IsDigit(c))) {
            AppendText(error, "bad name ");
            AppendQuotedWord(error, line, word.start, word.length);
            return false;
        }
    }
    if (word.length > kScriptNameCapacity) {
        AppendText(error, "name ");
        AppendQuotedWord(error, line, word.start, word.length);
        AppendText(error, " is longer than ");
        AppendDecimal(error, kScriptNameCapacity);
        AppendText(error, " characters");
        return false;
    }
    return true;
}

// Reads one argument word (not a string) into `argument`.
bool ReadArgument(const uint8_t* line, Word word, Argument& argument, MessageText& error) {
    argument.start = word.start;
    argument.length = word.length;
    const uint8_t first = line[word.start];
    if (IsLetter(first)) {
        argument.kind = ArgumentKind::kName;
        return CheckName(line, word, error);
    }
    if (StartsNumber(first)) {
        switch (ReadNumber(line + word.start, word.length, argument.integer, argument.real)) {
            case NumberForm::kInteger: argument.kind = ArgumentKind::kInteger; return true;
            case NumberForm::kReal: argument.kind = ArgumentKind::kReal; return true;
            case NumberForm::kOutOfRange:
                AppendText(error, "number ");
                AppendWord(error, line, word.start, word.length);
                AppendText(error, " is outside -32768 to 32767");
                return false;
            case NumberForm::kMalformed: break;
        }
        AppendText(error, "bad number ");
        AppendQuotedWord(error, line, word.start, word.length);
        return false;
    }
    AppendText(error, "unexpected character ");
    AppendQuotedWord(error, line, word.start, 1);
    return false;
}

// Reads a string literal at line[start] into the statement's text (the first) or a scratch.
bool ReadStringArgument(const uint8_t* line, int16_t length, int16_t start, Argument& argument,
                        ByteString& text, int16_t& end, MessageText& error) {
    switch (ReadString(line, length, start, end, text)) {
        case StringForm::kString: break;
        case StringForm::kUnterminated:
            AppendText(error, "string has no closing quote");
            return false;
        case StringForm::kBadEscape:
            AppendText(error, "bad escape in string: only \\\", \\\\ and \\xHH are known");
            return false;
        case StringForm::kTooLong:
            AppendText(error, "string is longer than 255 characters");
            return false;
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

void AppendArgument(MessageText& error, const uint8_t* line, const Argument& argument) {
    AppendWord(error, line, argument.start, argument.length);
}

void AppendPlural(MessageText& error, int16_t count, const char* noun) {
    AppendDecimal(error, count);
    AppendText(error, " ");
    AppendText(error, noun);
    if (count != 1) AppendText(error, "s");
}

// Checks the argument count of a keyword statement.
bool CheckCount(const char* keyword, const char* what, int16_t wanted, int16_t got, MessageText& error) {
    if (got == wanted) return true;
    AppendText(error, keyword);
    AppendText(error, " takes ");
    AppendText(error, what);
    AppendText(error, ", got ");
    AppendPlural(error, got, "argument");
    return false;
}

bool CheckLet(const uint8_t* line, const Statement& statement, MessageText& error) {
    if (!CheckCount("let", "2 arguments (a name and a value)", 2, statement.argumentCount, error)) return false;
    if (statement.arguments[0].kind != ArgumentKind::kName) {
        AppendText(error, "let needs a variable name first, not ");
        AppendArgument(error, line, statement.arguments[0]);
        return false;
    }
    if (statement.arguments[1].kind == ArgumentKind::kReal) {
        AppendText(error, "let takes an integer, a string or a variable, not ");
        AppendArgument(error, line, statement.arguments[1]);
        return false;
    }
    return true;
}

bool CheckDim(const uint8_t* line, const Statement& statement, MessageText& error) {
    if (!CheckCount("dim", "2 arguments (a name and a size)", 2, statement.argumentCount, error)) return false;
    if (statement.arguments[0].kind != ArgumentKind::kName) {
        AppendText(error, "dim needs an array name first, not ");
        AppendArgument(error, line, statement.arguments[0]);
        return false;
    }
    const Argument& size = statement.arguments[1];
    if (size.kind != ArgumentKind::kInteger || size.integer < 1) {
        AppendText(error, "dim size must be an integer of 1 or more, not ");
        AppendArgument(error, line, size);
        return false;
    }
    return true;
}

bool CheckPrint(const uint8_t* line, const Statement& statement, MessageText& error) {
    for (int16_t i = 0; i < statement.argumentCount; ++i) {
        if (statement.arguments[i].kind != ArgumentKind::kName) {
            AppendText(error, "print takes variable names, not ");
            AppendArgument(error, line, statement.arguments[i]);
            return false;
        }
    }
    return true;
}

// What a parameter kind takes, for the message about a literal of the wrong kind.
const char* KindWanted(char kind) {
    switch (kind) {
        case kIntegerParameter: return "an integer";
        case kTextParameter: return "a string";
        case kBlockParameter: return "an array name";
        case kRealParameter: return "a number";
        default: return "a variable name";
    }
}

bool LiteralFits(char kind, ArgumentKind given) {
    if (given == ArgumentKind::kName) return true;
    switch (kind) {
        case kIntegerParameter: return given == ArgumentKind::kInteger;
        case kTextParameter: return given == ArgumentKind::kText;
        case kRealParameter: return given == ArgumentKind::kInteger || given == ArgumentKind::kReal;
        default: return false;  // blocks and results take variables only
    }
}

bool CheckOperation(const uint8_t* line, const Statement& statement, MessageText& error) {
    const OperationEntry& operation = *statement.operation;
    const int16_t wanted = ParameterCount(operation);
    if (statement.argumentCount != wanted) {
        AppendText(error, operation.name);
        AppendText(error, " takes ");
        AppendPlural(error, wanted, "argument");
        AppendText(error, ", got ");
        AppendDecimal(error, statement.argumentCount);
        return false;
    }
    for (int16_t i = 0; i < wanted; ++i) {
        const Argument& argument = statement.arguments[i];
        if (LiteralFits(operation.parameters[i], argument.kind)) continue;
        AppendText(error, operation.name);
        AppendText(error, " argument ");
        AppendDecimal(error, i + 1);
        AppendText(error, " must be ");
        AppendText(error, KindWanted(operation.parameters[i]));
        AppendText(error, ", not ");
        AppendArgument(error, line, argument);
        return false;
    }
    return true;
}

}  // namespace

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
            continue;
        }
        if (statement.argumentCount >= kScriptWordCapacity) {
            AppendText(error, "too many words on the line");
            return false;
        }
        Argument& argument = statement.arguments[statement.argumentCount];
        if (line[i] == '"') {
            int16_t end = i;
            if (!ReadStringArgument(line, length, i, argument, haveText ? scratch : statement.text, end,
                                    error)) {
                return false;
            }
            haveText = true;
            i = end;
        } else {
            const int16_t start = i;
            while (i < length && !IsBlank(line[i]) && line[i] != '#') ++i;
            if (!ReadArgument(line, Word{start, static_cast<int16_t>(i - start)}, argument, error)) return false;
        }
        ++statement.argumentCount;
    }
    if (!haveFirst) return true;

    if (!IsLetter(line[first.start])) {
        AppendText(error, "a line starts with an operation name, let, dim or print, not ");
        AppendWord(error, line, first.start, first.length);
        return false;
    }
    if (WordIs(line, first, "let")) {
        statement.kind = StatementKind::kLet;
        return CheckLet(line, statement, error);
    }
    if (WordIs(line, first, "dim")) {
        statement.kind = StatementKind::kDim;
        return CheckDim(line, statement, error);
    }
    if (WordIs(line, first, "print")) {
        statement.kind = StatementKind::kPrint;
        return CheckPrint(line, statement, error);
    }
    statement.operation = FindOperation(line + first.start, first.length);
    if (statement.operation == nullptr) {
        AppendText(error, "unknown operation ");
        AppendQuotedWord(error, line, first.start, first.length);
        return false;
    }
    statement.kind = StatementKind::kOperation;
    return CheckOperation(line, statement, error);
}
