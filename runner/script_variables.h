// script_variables.h — the script's variables: integers, strings and arrays in fixed tables, arrays in one static pool.
#pragma once

#include <stdint.h>

#include "graphics/block_array.h"
#include "runner/script_limits.h"
#include "runtime/byte_string.h"

enum class VariableKind : uint8_t { kInteger, kText, kArray };

struct Variable {
    uint8_t name[kScriptNameCapacity];
    int16_t nameLength;
    VariableKind kind;
    int16_t integer;     // kInteger
    ByteString* text;    // kText (and once a string: its room in the string pool)
    int32_t arrayStart;  // kArray: first element in the pool
    int32_t arraySize;   // kArray: elements, subscripts 0 to arraySize - 1
};

// Forgets every variable and empties the pool.
void ResetVariables();

// The variable of that name (exact case), or nullptr when there is none yet.
Variable* FindVariable(const uint8_t* name, int16_t length);

// The variable of that name, created as the integer 0 when there is none yet; nullptr when the
// table is full. `length` is 1 to kScriptNameCapacity.
Variable* FindOrCreateVariable(const uint8_t* name, int16_t length);

// Gives `variable` room for a string (kept once given); false when every room is taken.
bool GiveTextRoom(Variable& variable);

// Makes `variable` an array of `size` zeros taken from the pool; false when the pool has fewer
// than `size` elements left (the variable is then unchanged).
bool DimensionArray(Variable& variable, int32_t size);

// Elements still free in the pool.
int32_t FreeArrayElements();

// The array as the block operations take it.
BlockArray ArrayOf(const Variable& variable);
