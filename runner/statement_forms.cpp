// statement_forms.cpp — the argument count and kinds of every keyword statement and operation call, with the message for each wrong form.
#include "runner/statement_forms.h"

namespace {

// Folds the ASCII capitals only, 'A' (65) to 'a' (97); every other byte comes back unchanged,
// whatever the locale.
uint8_t Lower(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; }

// Compares without regard to case. `word` points into the script line and has no terminator, so
// `length` bounds it. The test after the loop refuses a mere beginning: "el" matches two letters
// of "else" but does not reach its end.
bool SameWord(const uint8_t* word, int16_t length, const char* name) {
    int16_t i = 0;
    for (; i < length; ++i) {
        if (name[i] == '\0' || Lower(word[i]) != Lower(static_cast<uint8_t>(name[i]))) return false;
    }
    return name[i] == '\0';
}

struct Keyword {
    const char* name;
    StatementKind kind;
};

// Read in both directions: KeywordKind looks up a word, KeywordName a kind. The spelling here is
// the one messages show, so a script's "waitkey" is reported as WaitKey.
const Keyword kKeywords[] = {
    {"let", StatementKind::kLet},         {"dim", StatementKind::kDim},     {"print", StatementKind::kPrint},
    {"for", StatementKind::kFor},         {"if", StatementKind::kIf},       {"else", StatementKind::kElse},
    {"end", StatementKind::kEnd},         {"sub", StatementKind::kSub},     {"call", StatementKind::kCall},
    {"WaitKey", StatementKind::kWaitKey}, {"Delay", StatementKind::kDelay}, {"Random", StatementKind::kRandom},
};

// Kinds without a keyword, such as kOperation, give an empty string; the operation messages take
// their name from the operation's own entry instead.
const char* KeywordName(StatementKind kind) {
    for (const Keyword& keyword : kKeywords) {
        if (keyword.kind == kind) return keyword.name;
    }
    return "";
}

// Quotes the argument as the script spells it, not its parsed value, so `line` must be the same
// line the statement was parsed from.
void AppendArgument(MessageText& error, const uint8_t* line, const Argument& argument) {
    AppendBytes(error, line + argument.start, argument.length);
}

void AppendPlural(MessageText& error, int16_t count, const char* noun) {
    AppendDecimal(error, count);
    AppendText(error, " ");
    AppendText(error, noun);
    if (count != 1) AppendText(error, "s");
}

// True when a word of the line looks like a piece of an expression that blanks cut apart.
bool LooksCutApart(const uint8_t* line, const Statement& statement, int16_t from) {
    // Only the first character is tested for an operator, so a plain -5 counts as well. That is
    // good enough for a hint, as the callers ask only after finding too many arguments. MOD, AND
    // and OR must match as whole words, in either case.
    for (int16_t i = from; i < statement.argumentCount; ++i) {
        const Argument& argument = statement.arguments[i];
        const uint8_t c = line[argument.start];
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '=' || c == '<' || c == '>') return true;
        if (SameWord(line + argument.start, argument.length, "MOD") ||
            SameWord(line + argument.start, argument.length, "AND") ||
            SameWord(line + argument.start, argument.length, "OR")) {
            return true;
        }
    }
    return false;
}

// Checks the argument count of a keyword statement: `least` to `most`.
bool CheckCount(const uint8_t* line, const Statement& statement, const char* what, int16_t least, int16_t most,
                MessageText& error) {
    // `what` only words the message; the test uses `least` and `most`, so the two have to be kept
    // in step at each call. The other checks index the arguments without looking at the count,
    // which is why this one comes first.
    const int16_t got = statement.argumentCount;
    if (got >= least && got <= most) return true;
    AppendText(error, KeywordName(statement.kind));
    AppendText(error, " takes ");
    AppendText(error, what);
    AppendText(error, ", got ");
    AppendPlural(error, got, "argument");
    // If "let a x + 1" arrives as the four arguments a, x, + and 1, the count is above 2 and the
    // "+" brings the hint. With too few arguments nothing was cut apart, so there is no hint. The
    // search starts at the second argument, so a first one such as -1 does not set it off.
    if (got > most && LooksCutApart(line, statement, 1)) {
        AppendText(error, " (an expression has no blanks outside parentheses: x+1 or (x + 1))");
    }
    return false;
}

// Argument `index` must be a variable name: "for needs a variable name first, not 5".
bool CheckName(const uint8_t* line, const Statement& statement, int16_t index, const char* what, MessageText& error) {
    // `index` is not checked here: CheckCount must already have made sure that the argument
    // exists.
    const Argument& argument = statement.arguments[index];
    if (argument.kind == ArgumentKind::kName) return true;
    AppendText(error, KeywordName(statement.kind));
    AppendText(error, " needs ");
    AppendText(error, what);
    AppendText(error, ", not ");
    AppendArgument(error, line, argument);
    return false;
}

// Arguments `from` on must give integers: literals, variables or expressions.
bool CheckIntegers(const uint8_t* line, const Statement& statement, int16_t from, MessageText& error) {
    // A variable passes by its name alone, since what it holds is known only when the statement
    // runs; IntegerValue refuses it then if it is no integer. Only real and string literals can be
    // turned down now. The message counts arguments from 1, hence i + 1.
    for (int16_t i = from; i < statement.argumentCount; ++i) {
        const Argument& argument = statement.arguments[i];
        if (argument.kind != ArgumentKind::kReal && argument.kind != ArgumentKind::kText) continue;
        AppendText(error, KeywordName(statement.kind));
        AppendText(error, " argument ");
        AppendDecimal(error, i + 1);
        AppendText(error, " must be an integer, not ");
        AppendArgument(error, line, argument);
        return false;
    }
    return true;
}

bool CheckLet(const uint8_t* line, const Statement& statement, MessageText& error) {
    if (!CheckCount(line, statement, "2 arguments (a name and a value)", 2, 2, error)) return false;
    if (!CheckName(line, statement, 0, "a variable name first", error)) return false;
    // A variable holds an integer, a string or an array, so there is no place to keep a real.
    // Expressions pass, as they give integers.
    if (statement.arguments[1].kind == ArgumentKind::kReal) {
        AppendText(error, "let takes an integer, a string or a variable, not ");
        AppendArgument(error, line, statement.arguments[1]);
        return false;
    }
    return true;
}

bool CheckDim(const uint8_t* line, const Statement& statement, MessageText& error) {
    if (!CheckCount(line, statement, "2 arguments (a name and a size)", 2, 2, error)) return false;
    if (!CheckName(line, statement, 0, "an array name first", error)) return false;
    const Argument& size = statement.arguments[1];
    // Only a literal will do: a variable or an expression is refused even if it would give a good
    // size. The kind is tested first because `integer` matters for a literal alone. There is no
    // upper limit here; whether the pool has room is settled by DimensionArray.
    if (size.kind != ArgumentKind::kInteger || size.integer < 1) {
        AppendText(error, "dim size must be an integer of 1 or more, not ");
        AppendArgument(error, line, size);
        return false;
    }
    return true;
}

bool CheckPrint(const uint8_t* line, const Statement& statement, MessageText& error) {
    // No count is checked, so a bare print with no names passes. Literals and expressions are
    // refused.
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
        // Reached by the parameter kinds not listed, into which an operation writes a result; they
        // need a variable to receive it.
        default: return "a variable name";
    }
}

bool LiteralFits(char kind, ArgumentKind given) {
    // A name fits every parameter at this stage, because the form says nothing of what the
    // variable will hold. The cases below therefore judge literals and expressions only.
    if (given == ArgumentKind::kName) return true;
    switch (kind) {
        case kIntegerParameter: return given == ArgumentKind::kInteger || given == ArgumentKind::kExpression;
        case kTextParameter: return given == ArgumentKind::kText;
        // An integer serves where a real is wanted, but not the other way round: 2.5 for an
        // integer parameter is refused, not rounded.
        case kRealParameter:
            return given == ArgumentKind::kInteger || given == ArgumentKind::kReal ||
                   given == ArgumentKind::kExpression;
        default: return false;  // blocks and results take variables only
    }
}

// Does for operation calls what the keyword checks do for theirs, with the count and kinds read
// from the operation's entry. statement.operation must be set, as it is dereferenced at once.
bool CheckOperation(const uint8_t* line, const Statement& statement, MessageText& error) {
    const OperationEntry& operation = *statement.operation;
    const int16_t wanted = ParameterCount(operation);
    // Settled before the loop, which runs to `wanted` and would otherwise look at arguments the
    // statement does not have.
    if (statement.argumentCount != wanted) {
        AppendText(error, operation.name);
        AppendText(error, " takes ");
        AppendPlural(error, wanted, "argument");
        AppendText(error, ", got ");
        AppendDecimal(error, statement.argumentCount);
        // Here the search includes the first argument, unlike the one for keyword statements.
        if (statement.argumentCount > wanted && LooksCutApart(line, statement, 0)) {
            AppendText(error, " (an expression has no blanks outside parentheses: x+1 or (x + 1))");
        }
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

// A word that is no keyword is taken for an operation, so a misspelt keyword comes out as
// kOperation too; this function does not tell whether such an operation exists.
StatementKind KeywordKind(const uint8_t* word, int16_t length) {
    for (const Keyword& keyword : kKeywords) {
        if (SameWord(word, length, keyword.name)) return keyword.kind;
    }
    return StatementKind::kOperation;
}

bool CheckStatementForm(const uint8_t* line, const Statement& statement, MessageText& error) {
    // In the cases that chain checks, && stops at the first failure, so `error` receives one
    // message and the later checks can rely on the earlier ones.
    switch (statement.kind) {
        case StatementKind::kNothing: return true;
        case StatementKind::kOperation: return CheckOperation(line, statement, error);
        case StatementKind::kLet: return CheckLet(line, statement, error);
        case StatementKind::kDim: return CheckDim(line, statement, error);
        case StatementKind::kPrint: return CheckPrint(line, statement, error);
        // The step is the optional fourth argument. CheckIntegers starts at 1 because argument 0
        // is the loop variable: "for i 1 10 2" checks i as a name, then 1, 10 and 2 as integers.
        case StatementKind::kFor:
            return CheckCount(line, statement, "a name, a first and a last value and maybe a step", 3, 4, error) &&
                   CheckName(line, statement, 0, "a variable name first", error) &&
                   CheckIntegers(line, statement, 1, error);
        case StatementKind::kIf:
            return CheckCount(line, statement, "1 argument (a condition)", 1, 1, error) &&
                   CheckIntegers(line, statement, 0, error);
        case StatementKind::kElse:
        case StatementKind::kEnd:
        case StatementKind::kWaitKey: return CheckCount(line, statement, "no arguments", 0, 0, error);
        // A block's name must have the form of a variable name, so a quoted or numeric one is
        // refused. Whether the block exists is not looked at here.
        case StatementKind::kSub:
        case StatementKind::kCall:
            return CheckCount(line, statement, "1 argument (a block's name)", 1, 1, error) &&
                   CheckName(line, statement, 0, "a block name", error);
        case StatementKind::kDelay:
            return CheckCount(line, statement, "1 argument (milliseconds)", 1, 1, error) &&
                   CheckIntegers(line, statement, 0, error);
        // An integer literal as second argument passes CheckIntegers, which looks at both, and is
        // then refused by CheckName, since the result needs a variable to go to.
        case StatementKind::kRandom:
            return CheckCount(line, statement, "2 arguments (a count and a variable name)", 2, 2, error) &&
                   CheckIntegers(line, statement, 0, error) &&
                   CheckName(line, statement, 1, "a variable name second", error);
    }
    // Every case above returns, so this is reached only by a kind the switch does not list, which
    // passes unchecked. A new keyword therefore needs a case here as well as its row in kKeywords.
    return true;
}
