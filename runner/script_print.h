// script_print.h — the print statement's output line: NAME=VALUE, strings quoted, arrays in brackets.
#pragma once

#include "runner/print_output.h"
#include "runner/script_parser.h"

// Writes one line to `out` for the names of `statement` (a kPrint), separated by single blanks:
// an integer as n=5, a string as s="S10" (in the script's escapes), an array as b=[0,2,4].
// A name that no line has set yet prints as the integer 0.
void PrintVariables(const uint8_t* line, const Statement& statement, const PrintOutput& out);
