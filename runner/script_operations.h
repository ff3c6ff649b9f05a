// script_operations.h — the table of toolkit operations a script can call: name, parameters, and the call itself.
#pragma once

#include <stdint.h>

#include "graphics/block_array.h"
#include "runtime/byte_string.h"

// Most parameters of any operation (DrawBox, DrawEllipse and FillEllipse take six).
constexpr int16_t kMostParameters = 6;

// Parameter kinds, one letter each in OperationEntry::parameters.
constexpr char kIntegerParameter = 'i';  // 16-bit integer by reference: a literal or an integer variable
constexpr char kTextParameter = 't';     // string by reference: a string literal or a string variable
constexpr char kBlockParameter = 'b';    // block array: an array variable
constexpr char kRealParameter = 'r';     // single-precision real: a real or integer literal, or an integer variable
constexpr char kResultParameter = 'o';   // integer written by the runner: an integer variable

// What the interpreter hands an operation: slot i is parameter i (only the slots its kinds use).
struct OperationArguments {
    int16_t* integers[kMostParameters];
    ByteString* text;
    BlockArray block;
    float real;
};

struct OperationEntry {
    const char* name;        // the toolkit's own name, NUL-terminated
    const char* parameters;  // one kind letter per parameter, in the toolkit's order
    void (*call)(OperationArguments& arguments);
    // Elements the block array must have for this call; nullptr for operations without a block.
    int32_t (*blockNeed)(const OperationArguments& arguments);
};

// The operation named by `length` bytes at `name` (without regard to case), or nullptr.
const OperationEntry* FindOperation(const uint8_t* name, int16_t length);

// The operation's name nearest to an unknown `name` (at most a third of its letters changed,
// added or left out), or nullptr when none is that near.
const char* NearestOperation(const uint8_t* name, int16_t length);

// How many parameters the operation takes.
int16_t ParameterCount(const OperationEntry& operation);
