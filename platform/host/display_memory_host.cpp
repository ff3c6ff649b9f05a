// display_memory_host.cpp — display memory at B800h, byte by byte, over the bound machine's 32 KB.
#include "platform/display_memory.h"
#include "platform/host/machine_binding.h"
#include "tandy/adapter_announcements.h"

static_assert(kDisplayMemorySize == kAdapterMemorySize && kDisplayBankSize == kAdapterBankSize);

uint8_t ReadDisplayMemory(uint16_t offset) {
    if (MachineObserver* observer = BoundObserver()) observer->DisplayMemoryRead(offset);
    return BoundMachine().adapter.memory[offset % kDisplayMemorySize];
}

void WriteDisplayMemory(uint16_t offset, uint8_t value) {
    if (MachineObserver* observer = BoundObserver()) observer->DisplayMemoryWritten(offset);
    TandyAdapter& adapter = BoundMachine().adapter;
    adapter.memory[offset % kDisplayMemorySize] = value;
    AnnounceDisplayChange(adapter);
}
