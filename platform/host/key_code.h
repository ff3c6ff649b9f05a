// key_code.h — a key's code from the bytes a terminal sends for it (the window sends the same bytes).
#pragma once

#include <cstdint>
#include <string>

// The character's code (1 to 255; a UTF-8 character above 255 gives 0), or 256 + the PC scan
// code for an arrow, Home, End, Page Up/Down, Insert, Delete or F1 to F10; 0 for anything else.
int16_t KeyCodeOfBytes(const std::string& bytes);
