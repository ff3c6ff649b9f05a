// script_parser.h — one script line read into a statement: an operation call, a keyword statement, or nothing.
//
// A line is words separated by blanks or tabs; # outside a string starts a comment that runs to
// the line end. A word runs to the next blank outside parentheses, so an expression may hold
// blanks inside them: (x + 1); let's value and if's condition are the whole rest of the line,
// blanks and all (let x x + 1, if x MOD 2 = 0). The first word is a toolkit operation's name or a keyword, both
// matched without regard to case.
#pragma once

#include <stdint.h>

#include "runner/message_text.h"
#include "runner/script_limits.h"
#include "runner/script_operations.h"
#include "runtime/byte_string.h"

enum class StatementKind : uint8_t {
    kNothing,    // blank or comment only
    kOperation,  // OperationName arg ...
    kLet,        // let NAME value: an expression, a string, or another variable
    kDim,        // dim NAME size
    kPrint,      // print NAME ...
    kFor,        // for NAME FROM TO [STEP]
    kIf,         // if CONDITION
    kElse,       // else
    kEnd,        // end: closes for, if and sub
    kSub,        // sub NAME: the lines up to its end are a block that call runs
    kCall,       // call NAME
    kWaitKey,    // WaitKey: waits for a key, its code into the variable key
    kDelay,      // Delay MS
    kRandom,     // Random N NAME: NAME := a number from 0 to N - 1
};

enum class ArgumentKind : uint8_t { kInteger, kReal, kText, kName, kExpression };

// One word after the first; `start` and `length` give it as written in the line.
struct Argument {
    ArgumentKind kind;
    int16_t integer;  // kInteger
    float real;       // kReal
    int16_t start;
    int16_t length;
};

struct Statement {
    StatementKind kind;
    const OperationEntry* operation;  // kOperation
    int16_t argumentCount;
    Argument arguments[kScriptWordCapacity];
    ByteString text;  // the characters of the line's first string literal
};

// Reads `line` (`length` bytes, no line end). Returns true with `statement` filled, or false with
// what is wrong in `error` (the line number not included). The statement's names point into `line`.
bool ParseLine(const uint8_t* line, int16_t length, Statement& statement, MessageText& error);

// True when the statement opens a construct that an end closes (for, if, sub).
bool OpensConstruct(StatementKind kind);
