// rom_dos.cpp — the machine's ROM read at segment FC00h.
#include "platform/rom.h"

#include "platform/dos/far_memory.h"

uint8_t ReadRomByte(uint16_t offset) { return ReadFarByte(0xFC00, offset); }
