// console.h — the text console: clear it, write text with or without a line end.
#pragma once

#include <stdint.h>

// Clears the text screen and puts the cursor at its top-left corner.
void ConsoleClear();

// Writes `length` bytes as they stand, with no line end (code 7 is the bell).
void ConsoleWrite(const uint8_t* text, int16_t length);

// Writes the platform's line end.
void ConsoleLineEnd();
