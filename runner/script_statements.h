// script_statements.h — carrying out the statements that do not steer the run: operation calls, let, dim, Random.
#pragma once

#include <stdint.h>

#include "runner/message_text.h"
#include "runner/script_parser.h"
#include "runner/script_variables.h"

// The variable an argument names, created as the integer 0 when it is new; nullptr (and `error`
// says why) when the table is full.
Variable* NamedVariable(const uint8_t* line, const Argument& argument, MessageText& error);

// The integer an argument gives: a literal, an integer variable (0 when never set) or an
// expression. False, with `error`, when a variable it reads is no integer.
bool IntegerValue(const uint8_t* line, const Argument& argument, int16_t& value, MessageText& error);

// Each carries out a parsed statement of its kind; false with `error` when it cannot. `number`
// is the script line, for the operation watch (operation_watch.h).
bool RunOperation(const uint8_t* line, const Statement& statement, int32_t number, MessageText& error);
bool RunLet(const uint8_t* line, const Statement& statement, MessageText& error);
bool RunDim(const uint8_t* line, const Statement& statement, MessageText& error);
bool RunRandom(const uint8_t* line, const Statement& statement, MessageText& error);

// Starts the numbers Random gives from the same seed, so that every run draws the same.
void ResetRandom();
