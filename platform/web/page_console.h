// page_console.h — what the program wrote to its console, kept for the page to show.
#pragma once

#include <stdint.h>

// The bytes written since the last clear, as written ("\n" for each line end, 07h for the bell).
const uint8_t* ConsoleText();
int16_t ConsoleLength();
