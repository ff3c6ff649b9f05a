// display_memory_host.cpp — display memory at B800h, byte by byte, over the emulated adapter's 32 KB.
#include "platform/display_memory.h"
#include "tandy/adapter_announcements.h"
#include "tandy/tandy_adapter.h"

static_assert(kDisplayMemorySize == kAdapterMemorySize && kDisplayBankSize == kAdapterBankSize);

uint8_t ReadDisplayMemory(uint16_t offset) { return HostAdapter().memory[offset % kDisplayMemorySize]; }

void WriteDisplayMemory(uint16_t offset, uint8_t value) {
    TandyAdapter& adapter = HostAdapter();
    adapter.memory[offset % kDisplayMemorySize] = value;
    AnnounceDisplayChange(adapter);
}
