// script_parser.h — one script line read into a statement: an operation call, let, dim, print, or nothing.
//
// A line is words separated by blanks or tabs; # outside a string starts a comment that runs to
// the line end. The first word is an operation's own name (exact case) or let, dim or print.
#pragma once

#include <stdint.h>

#include "runtime/byte_string.h"
#include "runner/message_text.h"
#include "runner/script_limits.h"
#include "runner/script_operations.h"

enum class StatementKind : uint8_t {
    kNothing,    // blank or comment only
    kOperation,  // OperationName arg ...
    kLet,        // let NAME value: an integer, a string, or another variable
    kDim,        // dim NAME size
    kPrint,      // print NAME ...
};

enum class ArgumentKind : uint8_t { kInteger, kReal, kText, kName };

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
