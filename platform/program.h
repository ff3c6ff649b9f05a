// program.h — the command tail handed to the program, the program's entry and its end.
#pragma once

#include <stdint.h>

// Longest command tail the platform hands over, line end included.
constexpr int16_t kCommandTailCapacity = 256;

// Copies the text after the program's name, ended by a carriage return (0Dh), into `buffer`
// (at most `capacity` bytes, the carriage return included) and returns the count before it.
int16_t ReadCommandTail(uint8_t* buffer, int16_t capacity);

// Ends the program: every open file is closed and the system gets `exitCode`.
[[noreturn]] void EndProgram(uint8_t exitCode);

// The core's entry, defined by the program (viewer or script runner) and called once by the
// platform's start-up after the machine is ready.
void ProgramMain();
