// script_limits.h — the fixed sizes of the script runner's tables: lines, names, variables, array elements.
#pragma once

#include <stdint.h>

// Longest script line, line end not counted.
constexpr int16_t kScriptLineCapacity = 255;

// Longest variable name.
constexpr int16_t kScriptNameCapacity = 31;

// Most variables (integers, strings and arrays together) a script may create, and how many of
// them may be strings. A platform with less room may build with fewer.
#ifndef PICVUE_SCRIPT_VARIABLES
#define PICVUE_SCRIPT_VARIABLES 64
#endif
#ifndef PICVUE_SCRIPT_STRINGS
#define PICVUE_SCRIPT_STRINGS 64
#endif
constexpr int16_t kScriptVariableCapacity = PICVUE_SCRIPT_VARIABLES;
constexpr int16_t kScriptStringCapacity = PICVUE_SCRIPT_STRINGS;

// Elements of all arrays together, held in one static pool. A full-screen block of mode 9 or 10
// takes 32203 elements, so two of them fit. A platform with less room may build with a smaller pool.
#ifndef PICVUE_SCRIPT_ARRAY_POOL
#define PICVUE_SCRIPT_ARRAY_POOL 65536
#endif
constexpr int32_t kScriptArrayPoolCapacity = PICVUE_SCRIPT_ARRAY_POOL;

// Most words on one line (a line of 255 characters holds at most 128 of them); a platform with
// less room may build with fewer.
#ifndef PICVUE_SCRIPT_WORDS
#define PICVUE_SCRIPT_WORDS 128
#endif
constexpr int16_t kScriptWordCapacity = PICVUE_SCRIPT_WORDS;

// Longest error message, "line N: " included; longer messages are cut.
constexpr int16_t kScriptMessageCapacity = 400;

// Characters (line ends not counted) and lines of the script kept at once, so that loops,
// conditions and blocks can go back to them. Lines that nothing can go back to are dropped, so
// a script longer than this runs as long as no loop, condition or block spans more.
#ifndef PICVUE_SCRIPT_STORE
#define PICVUE_SCRIPT_STORE 65536
#endif
constexpr int32_t kScriptStoreCapacity = PICVUE_SCRIPT_STORE;
constexpr int32_t kScriptStoreLines = kScriptStoreCapacity / 16;

// Loops, conditions and calls open at once.
constexpr int16_t kScriptNestingCapacity = 32;

// Named blocks a script may define.
constexpr int16_t kScriptBlockCapacity = 16;
