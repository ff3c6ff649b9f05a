// probe_output.h — what the BIOS probes share: one INT 10h call, text and hex to standard output, display memory fills.
#pragma once

#include <stdint.h>

// Display memory's segment.
constexpr uint16_t kScreen = 0xB800;

// INT 10h with these registers; returns AX as it comes back.
uint16_t Bios(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0);

// Standard output (DOS handle 1): `length` bytes, a zero-ended text, `digits` hex digits, CR LF.
void Out(const char* text, uint16_t length);
void Text(const char* text);
void Hex(uint32_t value, int digits);
void LineEnd();

// Every byte of B800:0000-7FFF set to `value`.
void FillMemory(uint8_t value);

// " OFFSET=VALUE" for up to 16 bytes of B800:0000-7FFF that are not `usual`, then CR LF.
void BytesOtherThan(uint8_t usual);
