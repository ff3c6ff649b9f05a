// rom.h — the machine's ROM bytes at segment FC00h.
#pragma once

#include <stdint.h>

// The byte at FC00:offset.
uint8_t ReadRomByte(uint16_t offset);
