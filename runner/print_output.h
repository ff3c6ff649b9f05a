// print_output.h — where the script runner writes its print lines (the console, unless the platform says otherwise).
#pragma once

#include <stdint.h>

// A platform's print stream: pieces of one line, then its end.
struct PrintOutput {
    void (*write)(void* context, const uint8_t* text, int16_t length);
    void (*endLine)(void* context);
    void* context;
};

// The console seam's: ConsoleWrite and ConsoleLineEnd.
const PrintOutput& ConsolePrintOutput();
