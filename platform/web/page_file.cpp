// page_file.cpp — room for the file the page hands over, at the end of the module's memory (grown as needed).
#include "platform/web/page_file.h"

extern "C" unsigned char __heap_base;

namespace {

constexpr uint32_t kPageSize = 65536;

}  // namespace

uint8_t* PageFileBytes() { return &__heap_base; }

uint8_t* PageFileBuffer(uint32_t size) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(PageFileBytes());
    if (size > UINTPTR_MAX - start) return nullptr;
    const uintptr_t end = start + size;
    const uintptr_t have = __builtin_wasm_memory_size(0) * kPageSize;
    if (end > have) {
        const uintptr_t pages = (end - have + kPageSize - 1) / kPageSize;
        if (__builtin_wasm_memory_grow(0, pages) == static_cast<uintptr_t>(-1)) return nullptr;
    }
    return PageFileBytes();
}
