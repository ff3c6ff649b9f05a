// expression_test.cpp — integer expressions computed in the toolkit's 16-bit arithmetic, with the variables as they stand.
#include <gtest/gtest.h>

#include <csetjmp>
#include <string>

#include "runner/script_expression.h"
#include "runner/script_variables.h"
#include "runtime/failure.h"

namespace {

// Puts each expression text through CheckExpression and then EvaluateExpression, and compares the
// 16-bit result with the expected number. An error raised during evaluation does not come back as
// a return value: the trap stores its number in trappedNumber and jumps through trapped back into
// Evaluate, which returns 1000 plus the number. The variables are shared by the tests, so each
// test calls ResetVariables first and then creates the names its expressions use.
std::jmp_buf trapped;
int16_t trappedNumber = 0;

// The number goes into a static because longjmp carries only the 1 that tells Evaluate's setjmp it
// was reached by a jump.
[[noreturn]] void Trap(int16_t number) {
    trappedNumber = number;
    std::longjmp(trapped, 1);
}

// ASSERT_NE works only in a function returning void, and on failure it leaves Set alone: the
// calling test goes on.
void Set(const char* name, int16_t value) {
    Variable* variable = FindOrCreateVariable(reinterpret_cast<const uint8_t*>(name),
                                              static_cast<int16_t>(std::char_traits<char>::length(name)));
    ASSERT_NE(variable, nullptr);
    variable->kind = VariableKind::kInteger;
    variable->integer = value;
}

// The value of `text`, or the error number it raised (as 1000 + number).
int Evaluate(const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int16_t>(text.size());
    MessageText error;
    EXPECT_TRUE(CheckExpression(bytes, length, error)) << text;
    // The trap and the jump point must both stand before the evaluation starts. Both ways out take
    // the trap off again, so that no later error jumps into a call that has ended.
    InstallErrorTrap(Trap);
    if (setjmp(trapped) != 0) {
        InstallErrorTrap(nullptr);
        return 1000 + trappedNumber;
    }
    int16_t value = 0;
    EXPECT_EQ(EvaluateExpression(bytes, length, value, error), ExpressionResult::kValue) << text;
    InstallErrorTrap(nullptr);
    return value;
}

struct Case {
    const char* text;
    int value;
};

// Sums wrap at 16 bits: 200*200 is 40000, read as 40000 - 65536 = -25536. Truth is -1, so NOT, AND
// and OR work bit by bit: not 5 is -6.
TEST(ScriptExpression, SixteenBitArithmeticPrecedenceAndTruth) {
    ResetVariables();
    Set("x", 21);
    Set("big", 32767);
    Set("low", -32768);
    const Case
        cases[] =
            {
                {"1+2*3", 7},          {"(1+2)*3", 9},        {"10-4-3", 3},       {"2*-3", -6},
                {"- -5", 5},           {"-x", -21},           {"x*2", 42},         {"7/2", 3},
                {"-7/2", -3},          {"7/-2", -3},          {"7 MOD 3", 1},      {"-7 mod 3", -1},
                {"7 MOD -3", 1},       {"big+1", -32768},     {"low-1", 32767},    {"200*200", -25536},
                {"-low", -32768},      {"low/2", -16384},     {"&HFFFF", -1},      {"&h7fff+1", -32768},
                {"-32768", -32768},    {"-&H8000", -32768},   {"3>2", -1},         {"3<2", 0},
                {"2<=2", -1},          {"2>=3", 0},           {"2=2", -1},         {"2<>2", 0},
                {"1<2=-1", -1},  // comparisons bind looser than sums and read from the left
                {"NOT 0", -1},         {"NOT -1", 0},         {"not 5", -6},       {"5 AND 3", 1},
                {"5 OR 3", 7},         {"NOT 1=2", -1},                             // NOT takes the whole comparison
                {"x>20 AND x<22", -1}, {"x<0 OR x>100", 0},   {"1 OR 2 AND 0", 1},  // AND before OR
                {"never+1", 1},                                                     // a name no line has set is 0
                {"((((x))))", 21},     {"( x + 1 ) * 2", 44},
            };
    for (const Case& c : cases) EXPECT_EQ(Evaluate(c.text), c.value) << c.text;
}

// The quotient of -32768 and -1 would be 32768, one past the largest integer, so it raises 6, and
// MOD raises it as well.
TEST(ScriptExpression, DivisionFailuresRaiseTheToolkitsErrorNumbers) {
    ResetVariables();
    Set("zero", 0);
    Set("low", -32768);
    EXPECT_EQ(Evaluate("5/zero"), 1011);
    EXPECT_EQ(Evaluate("5 MOD 0"), 1011);
    EXPECT_EQ(Evaluate("low/-1"), 1006);
    EXPECT_EQ(Evaluate("low MOD -1"), 1006);
}

// A wrong kind of variable comes back as a result with a message, not through the trap, so these
// calls need no setjmp.
TEST(ScriptExpression, AStringOrArrayInAnExpressionIsNamed) {
    ResetVariables();
    Variable* s = FindOrCreateVariable(reinterpret_cast<const uint8_t*>("s"), 1);
    ASSERT_TRUE(GiveTextRoom(*s));
    s->kind = VariableKind::kText;
    Variable* b = FindOrCreateVariable(reinterpret_cast<const uint8_t*>("b"), 1);
    ASSERT_TRUE(DimensionArray(*b, 3));
    for (const auto& [text, message] :
         {std::pair<std::string, std::string>{"1+s", R"("s" is a string, not an integer)"},
          {"b*2", R"("b" is an array, not an integer)"}}) {
        MessageText error;
        int16_t value = 0;
        EXPECT_EQ(EvaluateExpression(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int16_t>(text.size()),
                                     value, error),
                  ExpressionResult::kNotAnInteger);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(error.chars), static_cast<size_t>(error.length)), message);
    }
}

}  // namespace
