// fuzz_full_path.cpp — the name rules over any name and any current directory.
//
// Input: the current drive, the current directory's length and bytes, then the name. The path
// must fit its 130-byte buffer exactly (the buffer is allocated at that size), end with 00h, and
// when formed be a drive, a colon and backslash-led upper-case parts of at most 129 characters.
#include <cstdlib>
#include <cstring>

#include "fuzz/picture/fuzz_platform.h"
#include "picture/full_path.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    fuzz::Platform& platform = fuzz::Reset();
    platform.currentDrive = data[0] % 28;
    size_t directorySize = data[1] % 72;
    if (directorySize > size - 2) directorySize = size - 2;
    platform.directory = data + 2;
    platform.directorySize = directorySize;
    const uint8_t* name = data + 2 + directorySize;
    size_t nameSize = size - 2 - directorySize;
    if (nameSize > 300) nameSize = 300;

    ByteString nameString(name, static_cast<int16_t>(nameSize));
    // Exactly the buffer's size on the heap, so that AddressSanitizer sees any byte past it.
    char* buffer = static_cast<char*>(std::malloc(kFullPathCapacity));
    char(&fullPath)[kFullPathCapacity] = *reinterpret_cast<char(*)[kFullPathCapacity]>(buffer);
    const int16_t error = FormFullPath(nameString, fullPath);
    if (error == 0) {
        const void* end = std::memchr(buffer, '\0', kFullPathCapacity);
        if (end == nullptr) std::abort();
        const size_t length = std::strlen(buffer);
        if (length < 3 || length > 129 || buffer[1] != ':' || buffer[2] != '\\') std::abort();
        if (buffer[0] < 'A' || buffer[0] > 'Z') std::abort();
        for (size_t i = 2; i < length; ++i) {
            const unsigned char c = static_cast<unsigned char>(buffer[i]);
            if (c < 0x20 || (c >= 'a' && c <= 'z') || std::strchr("\"+,:;<=>[]|*?/", c) != nullptr) std::abort();
            if (c == '\\' && (buffer[i + 1] == '\\' || buffer[i + 1] == '.')) std::abort();
        }
    } else if (error != 52 && error != 64 && error != 68) {
        std::abort();
    }
    std::free(buffer);
    return 0;
}
