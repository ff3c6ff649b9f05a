// page_file.h — the one file the page hands over: its bytes in this module's memory, at its end.
#pragma once

#include <stdint.h>

// Room for `size` bytes of the file, for the page to fill; null when memory cannot grow that far.
uint8_t* PageFileBuffer(uint32_t size);

// Where the file's bytes are (the room PageFileBuffer gave).
uint8_t* PageFileBytes();
