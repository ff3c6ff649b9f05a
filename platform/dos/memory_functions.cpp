// memory_functions.cpp — memcpy, memmove, memset and memcmp, which g++ may call even in
// freestanding code (block copies and clears), and the bit count it calls for __builtin_popcount.
// Compiled without builtins so that these loops are not turned back into calls to themselves.
#include <stddef.h>
#include <stdint.h>

extern "C" {

void* memcpy(void* to, const void* from, size_t count) {
    uint8_t* out = static_cast<uint8_t*>(to);
    const uint8_t* in = static_cast<const uint8_t*>(from);
    for (size_t i = 0; i < count; ++i) out[i] = in[i];
    return to;
}

void* memmove(void* to, const void* from, size_t count) {
    uint8_t* out = static_cast<uint8_t*>(to);
    const uint8_t* in = static_cast<const uint8_t*>(from);
    if (out < in) {
        for (size_t i = 0; i < count; ++i) out[i] = in[i];
    } else {
        for (size_t i = count; i > 0; --i) out[i - 1] = in[i - 1];
    }
    return to;
}

void* memset(void* to, int value, size_t count) {
    uint8_t* out = static_cast<uint8_t*>(to);
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<uint8_t>(value);
    return to;
}

int memcmp(const void* left, const void* right, size_t count) {
    const uint8_t* a = static_cast<const uint8_t*>(left);
    const uint8_t* b = static_cast<const uint8_t*>(right);
    for (size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

int __popcountsi2(unsigned value) {
    int count = 0;
    while (value != 0) {
        count += static_cast<int>(value & 1);
        value >>= 1;
    }
    return count;
}

}  // extern "C"
