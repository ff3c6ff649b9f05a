// script_expression.h — integer expressions in 16-bit arithmetic: + - * / MOD, comparisons, AND OR NOT, parentheses.
//
// An expression is one word of a line (blanks only inside parentheses), or the whole rest of a
// let or if line. Operands are integer
// literals (decimal, or &H and one to four hex digits), integer variables and parenthesised
// expressions; a name no line has set is 0. From the loosest binding to the tightest: OR; AND;
// NOT; the comparisons = <> < > <= >= (true is -1, false 0); + and -; * / MOD; a sign. Sums,
// differences and products wrap to 16 bits as the toolkit's do; / cuts toward zero and MOD takes
// the sign of the number divided; AND, OR and NOT work on all 16 bits. The operator words are
// matched without regard to case.
#pragma once

#include <stdint.h>

#include "runner/message_text.h"

// Greatest depth of parentheses in one expression.
constexpr int16_t kExpressionNesting = 16;

// Checks that the `length` bytes at `text` form one expression; false with what is wrong in `error`.
bool CheckExpression(const uint8_t* text, int16_t length, MessageText& error);

enum class ExpressionResult : uint8_t {
    kValue,         // `value` holds the result
    kNotAnInteger,  // a variable in it holds a string or an array; `error` names it
};

// Computes an expression that CheckExpression accepted, with the variables as they stand. A
// division by zero raises error 11 and -32768 / -1 (or MOD -1) error 6, as the toolkit's failures do.
ExpressionResult EvaluateExpression(const uint8_t* text, int16_t length, int16_t& value, MessageText& error);
