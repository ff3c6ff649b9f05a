// parser_test.cpp — script lines read into statements, and the one-line message for each malformed line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/script_parser.h"

namespace {

// Feeds single script lines to ParseLine and checks what comes back: the statement kind, its
// arguments, its string text, or the exact error message. Parse runs the parser and copies the
// message out, while Word and Text turn what a statement stores back into std::string for
// comparison. Arguments hold positions in the line, not characters, so a test that looks at a word
// must keep the line it parsed. Most tests are tables of a line and its expected result, with the
// line added to the failure message so the broken row can be found.
struct Parsed {
    bool ok;
    Statement statement;
    std::string error;
};

// The message is copied by its length and does not rely on a closing zero byte. The line's size is
// narrowed to int16_t, so a test line must stay below 32768 characters for the parser to see its
// true length.
Parsed Parse(const std::string& line) {
    Parsed parsed{};
    MessageText error;
    parsed.ok = ParseLine(reinterpret_cast<const uint8_t*>(line.data()), static_cast<int16_t>(line.size()),
                          parsed.statement, error);
    parsed.error.assign(reinterpret_cast<const char*>(error.chars), static_cast<size_t>(error.length));
    return parsed;
}

// Cuts the argument's characters out of the line by offset, so `line` must be the very text that
// was parsed. In "DrawLine 0\tx1 -5" the word x1 has start 11 and length 2: eight letters, a
// blank, the 0 and a tab come before it.
std::string Word(const std::string& line, const Argument& argument) {
    return line.substr(static_cast<size_t>(argument.start), static_cast<size_t>(argument.length));
}

// Takes the length from the statement, so a zero byte inside the text would not cut it short.
std::string Text(const ByteString& text) {
    return std::string(reinterpret_cast<const char*>(text.chars), static_cast<size_t>(text.length));
}

TEST(ScriptParser, BlankAndCommentLinesAreNothing) {
    // The last entry shows that no blank is needed after # and that the rest of the line is not
    // looked at: DrawCircle is no known operation, yet the line parses.
    for (const char* line : {"", "   ", "\t \t", "# a comment", "   # indented comment", "#DrawCircle"}) {
        const Parsed parsed = Parse(line);
        ASSERT_TRUE(parsed.ok) << line << ": " << parsed.error;
        EXPECT_EQ(parsed.statement.kind, StatementKind::kNothing) << line;
    }
}

TEST(ScriptParser, OperationCallsKeepTheirWordsInOrder) {
    // Covers both separators, a blank and a tab, along with a signed and a hexadecimal number. The
    // # ends the statement after c, so none of the comment's words add to the count of five.
    const std::string line = "DrawLine 0\tx1 -5 &HFF c # the rest is a comment";
    const Parsed parsed = Parse(line);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const Statement& s = parsed.statement;
    // These two checks are ASSERTs because the lines after them depend on the result: `operation`
    // is followed as a pointer, and the arguments are indexed up to 4.
    ASSERT_EQ(s.kind, StatementKind::kOperation);
    EXPECT_STREQ(s.operation->name, "DrawLine");
    ASSERT_EQ(s.argumentCount, 5);
    EXPECT_EQ(s.arguments[0].kind, ArgumentKind::kInteger);
    EXPECT_EQ(s.arguments[0].integer, 0);
    EXPECT_EQ(s.arguments[1].kind, ArgumentKind::kName);
    EXPECT_EQ(Word(line, s.arguments[1]), "x1");
    EXPECT_EQ(s.arguments[2].integer, -5);
    EXPECT_EQ(s.arguments[3].integer, 255);
    // c is also a hexadecimal digit, but without &H in front it is read as a name.
    EXPECT_EQ(s.arguments[4].kind, ArgumentKind::kName);
    EXPECT_EQ(Word(line, s.arguments[4]), "c");
}

TEST(ScriptParser, EveryToolkitOperationIsKnownWithItsArgumentCount) {
    // A name with no arguments is enough to test the table. An unknown name would give "unknown
    // operation", so a message that states the count proves both that the name is known and how
    // many arguments it takes. An operation whose name or count changes must be changed here too.
    const std::vector<std::pair<std::string, int>> operations = {
        {"GetVideoMode", 1},   {"SetVideoMode", 2},       {"RestoreVideoMode", 1}, {"SetPaletteRegister", 2},
        {"SetBorderColor", 1}, {"SetBackgroundColor", 1}, {"ClearWindow", 1},      {"ClearScreen", 1},
        {"PlotPixel", 3},      {"ReadPixel", 3},          {"DrawLine", 5},         {"DrawBox", 6},
        {"PrintAt", 5},        {"DrawEllipse", 6},        {"FillEllipse", 6},      {"TurtleStep", 5},
        {"TurtleDraw", 4},     {"GetBlock", 5},           {"PutBlock", 4},         {"RoundUp", 2},
        {"IsTandy", 1}};
    for (const auto& [name, count] : operations) {
        const Parsed parsed = Parse(name);
        ASSERT_FALSE(parsed.ok) << name;
        // The message uses the singular for a count of one: "ClearScreen takes 1 argument, got 0"
        // but "DrawLine takes 5 arguments, got 0".
        const std::string plural = count == 1 ? " argument" : " arguments";
        EXPECT_EQ(parsed.error, name + " takes " + std::to_string(count) + plural + ", got 0");
    }
}

struct IntegerCase {
    const char* literal;
    int16_t value;
};

TEST(ScriptParser, IntegerLiteralForms) {
    // Decimal numbers must lie within int16_t, but hexadecimal ones name a 16-bit pattern: &H8000
    // is 32768 - 65536 = -32768 and &HFFFF is 65535 - 65536 = -1. Leading zeros neither use up
    // digits nor mean octal, as the long literal gives 12 and not 10.
    const IntegerCase cases[] = {
        {"0", 0},           {"-0", 0},          {"+5", 5},       {"007", 7},
        {"32767", 32767},   {"-32768", -32768}, {"&H0", 0},      {"&h7fff", 32767},
        {"&H8000", -32768}, {"&HFFFF", -1},     {"&H00FF", 255}, {"000000000000000000000000012", 12},
    };
    for (const IntegerCase& c : cases) {
        const std::string line = std::string("let n ") + c.literal;
        const Parsed parsed = Parse(line);
        ASSERT_TRUE(parsed.ok) << line << ": " << parsed.error;
        // Argument 0 is the variable name n, so the literal is argument 1.
        ASSERT_EQ(parsed.statement.arguments[1].kind, ArgumentKind::kInteger) << line;
        EXPECT_EQ(parsed.statement.arguments[1].integer, c.value) << line;
    }
}

struct RealCase {
    const char* literal;
    float value;
};

TEST(ScriptParser, RealLiteralsRoundToSinglePrecisionAsTheCompilerDoes) {
    // The expected values are the compiler's own float literals, so the parser has to round the
    // same decimal text to the same float. 2.5e-40 lies below the smallest normal float, about
    // 1.18e-38, and must survive as a subnormal. In the long literal the 1 is in the 36th decimal
    // place and e36 brings it back to exactly 1, so neither the digits nor the exponent may be
    // judged alone.
    const RealCase cases[] = {
        {"2.25", 2.25f},
        {"-0.5", -0.5f},
        {"-.5", -0.5f},
        {"5.", 5.0f},
        {"3.00001", 3.00001f},
        {"3.0001", 3.0001f},
        {"1E-3", 1e-3f},
        {"1e3", 1000.0f},
        {"0.1", 0.1f},
        {"32767.0", 32767.0f},
        {"-32768.0", -32768.0f},
        {"2.5e-40", 2.5e-40f},
        {"0.000000000000000000000000000000000001e36", 1.0f},
        {"1234.56789", 1234.56789f},
        {"7", 7.0f},
    };
    for (const RealCase& c : cases) {
        // RoundUp is used because its first argument accepts any number, where let would refuse a
        // literal with a fraction.
        const std::string line = std::string("RoundUp ") + c.literal + " r";
        const Parsed parsed = Parse(line);
        ASSERT_TRUE(parsed.ok) << line << ": " << parsed.error;
        const Argument& argument = parsed.statement.arguments[0];
        // A literal without a point or exponent, such as 7, arrives as an integer. Turning it into
        // a float loses nothing, since a float holds every 16-bit integer exactly.
        const float value = argument.kind == ArgumentKind::kReal ? argument.real : argument.integer;
        // This is an exact comparison, so an error in the last bit fails the test.
        EXPECT_EQ(value, c.value) << line;
    }
}

struct TextCase {
    const char* line;
    std::string text;
};

TEST(ScriptParser, StringLiteralsAndTheirEscapes) {
    // Raw strings let the backslashes reach the parser as written. Inside quotes a # is plain text
    // and blanks are kept as they are; a # straight after the closing quote starts a comment,
    // though other characters there are refused. The \x row gives its length of 3 and expects the
    // bytes 41h, FFh and 07h.
    const TextCase cases[] = {
        {R"(let s "S10T5")", "S10T5"},
        {R"(let s "")", ""},
        {R"(let s "two  blanks")", "two  blanks"},
        {R"(let s "# not a comment")", "# not a comment"},
        {R"(let s "a\"b\\c")", "a\"b\\c"},
        {R"(let s "\x41\xff\x07")", std::string("A\xff\x07", 3)},
        {R"(let s "tab	inside")", "tab\tinside"},
        {R"(let s "end"# comment)", "end"},
        {R"(PrintAt 0 0 15 "hello" 0)", "hello"},
    };
    for (const TextCase& c : cases) {
        const Parsed parsed = Parse(c.line);
        ASSERT_TRUE(parsed.ok) << c.line << ": " << parsed.error;
        // The std::string made from c.line is gone by now, so the statement's text must not point
        // into the line. The PrintAt row shows that the text is found in the same field whichever
        // argument it came from.
        EXPECT_EQ(Text(parsed.statement.text), c.text) << c.line;
    }
}

TEST(ScriptParser, KeywordStatements) {
    const Parsed let = Parse("let x y");
    ASSERT_TRUE(let.ok);
    EXPECT_EQ(let.statement.kind, StatementKind::kLet);
    // A bare name on the right stays a name and does not become an expression.
    EXPECT_EQ(let.statement.arguments[1].kind, ArgumentKind::kName);

    const Parsed dim = Parse("dim blk 200");
    ASSERT_TRUE(dim.ok);
    EXPECT_EQ(dim.statement.kind, StatementKind::kDim);
    EXPECT_EQ(dim.statement.arguments[1].integer, 200);

    const Parsed print = Parse("print a b_2 C");
    ASSERT_TRUE(print.ok);
    EXPECT_EQ(print.statement.kind, StatementKind::kPrint);
    EXPECT_EQ(print.statement.argumentCount, 3);

    // print without names is a valid statement, unlike the other keywords that take arguments,
    // which report a count error when they get none.
    const Parsed empty = Parse("print");
    ASSERT_TRUE(empty.ok);
    EXPECT_EQ(empty.statement.argumentCount, 0);
}

// The line is a std::string so that a row can be built from parts, such as 256 blanks or a name of
// 32 letters.
struct BadCase {
    std::string line;
    std::string error;
};

TEST(ScriptParser, MalformedLinesSayWhatIsWrong) {
    // One character more than the 31 a name may have.
    const std::string longName(32, 'a');
    // The messages are compared whole, so any change of wording has to be made here as well. A
    // near miss such as DrawLin gets a hint, and plotpixl shows that the hint ignores case;
    // DrawCircle is too far from any operation, and Lett gets none although let is one letter
    // away. Numbers are quoted as they were written, whatever their length. The row of 256 blanks
    // would be an empty statement if it were shorter, so the length check has to come before the
    // line is taken as blank.
    const BadCase cases[] = {
        {"DrawCircle 1 2", R"(unknown operation "DrawCircle")"},
        {"DrawLin 1 2 3 4 5", R"(unknown operation "DrawLin" (did you mean DrawLine?))"},
        {"plotpixl 1 2 3", R"(unknown operation "plotpixl" (did you mean PlotPixel?))"},
        {"SetVideoMod m 0", R"(unknown operation "SetVideoMod" (did you mean SetVideoMode?))"},
        {"Lett x 5", R"(unknown operation "Lett")"},
        {"DrawLine 1 2 3 4", "DrawLine takes 5 arguments, got 4"},
        {"IsTandy a b", "IsTandy takes 1 argument, got 2"},
        {"let n 40000", "number 40000 is outside -32768 to 32767"},
        {"let n -32769", "number -32769 is outside -32768 to 32767"},
        {"let n 99999999999999999999999", "number 99999999999999999999999 is outside -32768 to 32767"},
        {"let n &H12345", "number &H12345 is outside -32768 to 32767"},
        {"RoundUp 32767.5 r", "number 32767.5 is outside -32768 to 32767"},
        {"RoundUp 1e9 r", "number 1e9 is outside -32768 to 32767"},
        {"let n 12ab", R"(bad number "12ab")"},
        {"let n 1e", R"(bad number "1e")"},
        {"let n -", R"(bad number "-")"},
        {"let n &H", R"(bad number "&H")"},
        {"let n &HG1", R"(bad number "&HG1")"},
        {"let n 1.2.3", R"(bad number "1.2.3")"},
        {"let n 2.5", "let takes an integer, a string or a variable, not 2.5"},
        {"let x", "let takes 2 arguments (a name and a value), got 1 argument"},
        {"let x 1 2", R"(bad expression "1 2": an operator is missing before "2")"},
        {"let 5 5", "let needs a variable name first, not 5"},
        {R"(let s "abc)", "string has no closing quote"},
        {R"(let s "a\qb")", R"(bad escape in string: only \", \\ and \xHH are known)"},
        {R"(let s "a\x4")", R"(bad escape in string: only \", \\ and \xHH are known)"},
        {R"(let s "ab"c)", "a blank must follow the closing quote of a string"},
        {"dim b 0", "dim size must be an integer of 1 or more, not 0"},
        {"dim b -3", "dim size must be an integer of 1 or more, not -3"},
        {"dim b n", "dim size must be an integer of 1 or more, not n"},
        {"dim 5 5", "dim needs an array name first, not 5"},
        {"dim b", "dim takes 2 arguments (a name and a size), got 1 argument"},
        {"print 5", "print takes variable names, not 5"},
        {R"(print "s")", R"(print takes variable names, not "s")"},
        {"PrintAt 0 0 15 5 0", "PrintAt argument 4 must be a string, not 5"},
        {R"(DrawLine 0 "a" 1 1 1)", R"(DrawLine argument 2 must be an integer, not "a")"},
        {"DrawLine 0 2.5 1 1 1", "DrawLine argument 2 must be an integer, not 2.5"},
        {"GetBlock 0 0 1 1 5", "GetBlock argument 5 must be an array name, not 5"},
        {R"(TurtleDraw x y 5 1)", "TurtleDraw argument 3 must be a string, not 5"},
        {"RoundUp 2.5 3", "RoundUp argument 2 must be a variable name, not 3"},
        {R"(RoundUp "x" r)", R"(RoundUp argument 1 must be a number, not "x")"},
        {"let a$ 5", R"(bad name "a$")"},
        {"let " + longName + " 5", "name \"" + longName + "\" is longer than 31 characters"},
        {"5 DrawLine", "a line starts with an operation name or a keyword (let, for, if...), not 5"},
        {R"("x" 1)", R"(a line starts with an operation name or a keyword (let, for, if...), not "x")"},
        {"let x @", R"(unexpected character "@")"},
        {std::string("let x \x01", 7), R"(unexpected character "\x01")"},
        {std::string(256, ' '), "line is longer than 255 characters"},
    };
    for (const BadCase& c : cases) {
        const Parsed parsed = Parse(c.line);
        // EXPECT lets the loop go on, so one run reports all the rows that fail.
        EXPECT_FALSE(parsed.ok) << c.line;
        EXPECT_EQ(parsed.error, c.error) << c.line;
    }
}

TEST(ScriptParser, OperationNamesAndKeywordsAreMatchedWithoutCase) {
    const std::vector<std::pair<std::string, StatementKind>> cases = {
        {"drawline 1 2 3 4 5", StatementKind::kOperation},
        {"DRAWLINE 1 2 3 4 5", StatementKind::kOperation},
        {"Let x 5", StatementKind::kLet},
        {"FOR i 0 10 2", StatementKind::kFor},
        {"If x", StatementKind::kIf},
        {"ELSE", StatementKind::kElse},
        {"End", StatementKind::kEnd},
        {"SUB tick", StatementKind::kSub},
        {"Call tick", StatementKind::kCall},
        {"waitkey", StatementKind::kWaitKey},
        {"DELAY 100", StatementKind::kDelay},
        {"random 160 x", StatementKind::kRandom},
    };
    for (const auto& [line, kind] : cases) {
        const Parsed parsed = Parse(line);
        ASSERT_TRUE(parsed.ok) << line << ": " << parsed.error;
        EXPECT_EQ(parsed.statement.kind, kind) << line;
    }
    // The statement points to the operation's own entry, so the name comes back in its official
    // spelling and not as it was typed.
    EXPECT_STREQ(Parse("drawline 1 2 3 4 5").statement.operation->name, "DrawLine");
}

TEST(ScriptParser, AWordWithAnOperatorOrParenthesesIsAnExpressionAndMayHoldBlanksInParentheses) {
    // Blanks separate arguments except inside parentheses, so this line holds five: x+1, (y * 2),
    // -x, NOT(c) and 15. A minus before a name makes an expression, while a minus before digits
    // belongs to the number. A lone 15 stays an integer.
    const std::string line = "DrawLine x+1 (y * 2) -x NOT(c) 15 # comment";
    const Parsed parsed = Parse(line);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    ASSERT_EQ(parsed.statement.argumentCount, 5);
    const ArgumentKind kinds[] = {ArgumentKind::kExpression, ArgumentKind::kExpression, ArgumentKind::kExpression,
                                  ArgumentKind::kExpression, ArgumentKind::kInteger};
    const char* words[] = {"x+1", "(y * 2)", "-x", "NOT(c)", "15"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(parsed.statement.arguments[i].kind, kinds[i]) << words[i];
        EXPECT_EQ(Word(line, parsed.statement.arguments[i]), words[i]);
    }
    // A plain name stays a variable passed by reference; a parenthesised one is a value.
    EXPECT_EQ(Parse("GetVideoMode m").statement.arguments[0].kind, ArgumentKind::kName);
    // The parentheses alone change the kind, even with nothing to compute inside them.
    EXPECT_EQ(Parse("GetVideoMode (m)").statement.arguments[0].kind, ArgumentKind::kExpression);
}

TEST(ScriptParser, TheNewStatementsSayWhatIsWrongWithTheirForm) {
    // Seventeen levels, one more than the parser accepts.
    const std::string deep = std::string(17, '(') + "1" + std::string(17, ')');
    // The raw strings are delimited by ~ because several messages contain a parenthesis followed
    // by a quote, as in "x+1)", which would end a plain raw string early. "DrawLine 0 0 x -1 1 5"
    // reads x and -1 as two arguments, as -1 is a number by itself; the count becomes six and the
    // message adds the hint about blanks. In "for i 1 n - 1" the minus is a word of its own, so
    // that is reported ahead of the count of five.
    const BadCase cases[] = {
        {"for i 1", "for takes a name, a first and a last value and maybe a step, got 2 arguments"},
        {"for i 1 2 3 4", "for takes a name, a first and a last value and maybe a step, got 5 arguments"},
        {"for 5 1 10", "for needs a variable name first, not 5"},
        {R"~(for i "a" 10)~", R"~(for argument 2 must be an integer, not "a")~"},
        {"for i 0 2.5", "for argument 3 must be an integer, not 2.5"},
        {"if", "if takes 1 argument (a condition), got 0 arguments"},
        {"if x >", R"~(bad expression "x >": a value is missing at the end)~"},
        {"for i 1 n - 1", R"~("-" stands alone: an expression has no blanks outside parentheses (x+1 or (x + 1)))~"},
        {"Delay t * 2", R"~("*" stands alone: an expression has no blanks outside parentheses (x+1 or (x + 1)))~"},
        {"end 1", "end takes no arguments, got 1 argument"},
        {"else x", "else takes no arguments, got 1 argument"},
        {"WaitKey k", "WaitKey takes no arguments, got 1 argument"},
        {"sub 5", "sub needs a block name, not 5"},
        {"call", "call takes 1 argument (a block's name), got 0 arguments"},
        {"call a b", "call takes 1 argument (a block's name), got 2 arguments"},
        {"Delay", "Delay takes 1 argument (milliseconds), got 0 arguments"},
        {"Random 10", "Random takes 2 arguments (a count and a variable name), got 1 argument"},
        {"Random 10 5", "Random needs a variable name second, not 5"},
        {"DrawLine 0 0 x -1 1 5",
         "DrawLine takes 5 arguments, got 6 (an expression has no blanks outside "
         "parentheses: x+1 or (x + 1))"},
        {"let x x+", R"~(bad expression "x+": a value is missing at the end)~"},
        {"let x (x+1", R"~(bad expression "(x+1": a ( has no ))~"},
        {"let x x+1)", R"~(bad expression "x+1)": a ) has no ()~"},
        {"let x 2*/3", R"~(bad expression "2*/3": a value is missing before "/")~"},
        {"let x (a b)", R"~(bad expression "(a b)": an operator is missing before "b")~"},
        {"let x 3+MOD", R"~(bad expression "3+MOD": a value is missing before "MOD")~"},
        {"let x 1+2.5", R"~(bad expression "1+2.5": a number cannot go on with ".")~"},
        {"let x 40000+1", "number 40000 is outside -32768 to 32767"},
        {"let x -&H10000+0", "number -&H10000 is outside -32768 to 32767"},
        {"let x 1+@", R"~(bad expression "1+@": a value is missing before "@")~"},
        {"let x " + deep, "bad expression \"" + deep + "\": parentheses nest deeper than 16"},
        {"let x a.b", R"~(bad name "a.b")~"},
        {"let x 5MOD2", R"~(bad number "5MOD2")~"},
    };
    for (const BadCase& c : cases) {
        const Parsed parsed = Parse(c.line);
        EXPECT_FALSE(parsed.ok) << c.line;
        EXPECT_EQ(parsed.error, c.error) << c.line;
    }
    // let's value and if's condition take the rest of the line, blanks and all.
    for (const char* line : {"let x x + 1", "if x MOD 2 = 0 AND y < 3 # comment", "let s \"a b\" # c", "if (x)"}) {
        const Parsed parsed = Parse(line);
        EXPECT_TRUE(parsed.ok) << line << ": " << parsed.error;
        // The rest of the line counts as one argument: "let x x + 1" has two, the name and the
        // value, and an if has just its condition.
        EXPECT_EQ(parsed.statement.argumentCount, parsed.statement.kind == StatementKind::kIf ? 1 : 2) << line;
    }
    // Sixteen levels are read.
    EXPECT_TRUE(Parse("let x " + std::string(16, '(') + "1" + std::string(16, ')')).ok);
    // 32768 without its sign would be out of range, so the sign must be taken into account before
    // the limit is checked, even inside an expression.
    EXPECT_TRUE(Parse("let x -32768+0").ok);
}

TEST(ScriptParser, ALineOfExactly255CharactersIsRead) {
    // Seven characters up to and including the opening quote, 247 of text and the closing quote
    // make 255.
    const std::string line = "let s \"" + std::string(247, 'x') + "\"";
    ASSERT_EQ(line.size(), 255u);
    const Parsed parsed = Parse(line);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.statement.text.length, 247);
}

TEST(ScriptParser, TheMostWordsALineCanHoldAreRead) {
    // Each " a" adds two characters to the five of "print", so the loop stops at 5 + 2 * 125 =
    // 255. The statement therefore needs room for 125 arguments; a smaller array would fail here.
    std::string line = "print";
    while (line.size() + 2 <= 255) line += " a";
    const Parsed parsed = Parse(line);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.statement.argumentCount, 125);
}

}  // namespace
