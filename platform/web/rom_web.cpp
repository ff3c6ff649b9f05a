// rom_web.cpp — the page's ROM at segment FC00h: the emulated machine's built-in image.
#include "platform/rom.h"
#include "tandy/built_in_rom.h"

uint8_t ReadRomByte(uint16_t offset) { return BuiltInRomByte(offset); }
