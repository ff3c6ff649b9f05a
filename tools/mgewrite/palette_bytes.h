// palette_bytes.h — choosing palette bytes that the viewer turns into wanted colour numbers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

// The colour number (0 to 15) that the viewer gives palette byte `byte` under `paletteType`
// (0: the type-zero table, anything else: the nonzero table); nothing for bytes it does not list.
std::optional<uint8_t> ColourOfPaletteByte(uint8_t paletteType, uint8_t byte);

// The smallest palette byte that gives `colour` under `paletteType`.
uint8_t PaletteByteForColour(uint8_t paletteType, uint8_t colour);

// Palette bytes for 16 wanted colour numbers.
std::array<uint8_t, 16> PaletteBytesForColours(uint8_t paletteType, const std::array<uint8_t, 16>& colours);
