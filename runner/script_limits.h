// script_limits.h — the fixed sizes of the script runner's tables: lines, names, variables, array elements.
#pragma once

#include <stdint.h>

// Longest script line, line end not counted.
constexpr int16_t kScriptLineCapacity = 255;

// Longest variable name.
constexpr int16_t kScriptNameCapacity = 31;

// Most variables (integers, strings and arrays together) a script may create.
constexpr int16_t kScriptVariableCapacity = 64;

// Elements of all arrays together, held in one static pool. A full-screen block of mode 9 or 10
// takes 32203 elements, so two of them fit. A platform with less room may build with a smaller pool.
#ifndef PICVUE_SCRIPT_ARRAY_POOL
#define PICVUE_SCRIPT_ARRAY_POOL 65536
#endif
constexpr int32_t kScriptArrayPoolCapacity = PICVUE_SCRIPT_ARRAY_POOL;

// Most words on one line (a line of 255 characters holds at most 128 of them).
constexpr int16_t kScriptWordCapacity = 128;

// Longest error message, "line N: " included; longer messages are cut.
constexpr int16_t kScriptMessageCapacity = 400;
