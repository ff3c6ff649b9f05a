// display_memory.h — the 32 KB of display memory at segment B800h, byte by byte.
#pragma once

#include <stdint.h>

// Size of the display-memory window at B800:0000; offsets are taken modulo this size.
constexpr uint16_t kDisplayMemorySize = 0x8000;

// Rows are interleaved over banks that lie 8 KB apart.
constexpr uint16_t kDisplayBankSize = 0x2000;

// The byte at B800:offset.
uint8_t ReadDisplayMemory(uint16_t offset);
// Stores `value` at B800:offset.
void WriteDisplayMemory(uint16_t offset, uint8_t value);
