// built_in_rom.h — the built-in ROM image at FC00h, a short jump over a text naming the machine, byte by byte.
#pragma once

#include <stdint.h>

// The built-in image is this many bytes long; it reads 0 past them.
constexpr uint16_t kBuiltInRomSize = 256;

// The byte at FC00:offset of the built-in image: EBh, the jump's distance and 90h, the text from
// offset 3 on, then zeros to the end of the image and beyond. Freestanding: every build of the
// emulated machine reads its ROM from here.
uint8_t BuiltInRomByte(uint16_t offset);
