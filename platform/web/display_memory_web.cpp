// display_memory_web.cpp — display memory at B800h, byte by byte, over the page's adapter.
#include "platform/display_memory.h"
#include "platform/web/page_machine.h"
#include "tandy/adapter_announcements.h"

static_assert(kDisplayMemorySize == kAdapterMemorySize && kDisplayBankSize == kAdapterBankSize);

uint8_t ReadDisplayMemory(uint16_t offset) { return PageAdapter().memory[offset % kDisplayMemorySize]; }

void WriteDisplayMemory(uint16_t offset, uint8_t value) {
    TandyAdapter& adapter = PageAdapter();
    adapter.memory[offset % kDisplayMemorySize] = value;
    AnnounceDisplayChange(adapter);
}
