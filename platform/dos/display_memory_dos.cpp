// display_memory_dos.cpp — display memory read and written at segment B800h.
#include "platform/display_memory.h"

#include "platform/dos/far_memory.h"

namespace {
constexpr uint16_t kDisplaySegment = 0xB800;
}

uint8_t ReadDisplayMemory(uint16_t offset) {
    return ReadFarByte(kDisplaySegment, static_cast<uint16_t>(offset % kDisplayMemorySize));
}

void WriteDisplayMemory(uint16_t offset, uint8_t value) {
    WriteFarByte(kDisplaySegment, static_cast<uint16_t>(offset % kDisplayMemorySize), value);
}
