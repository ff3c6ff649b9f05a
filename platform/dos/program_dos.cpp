// program_dos.cpp — the command tail from the program segment prefix, and the return to DOS.
#include "platform/program.h"

#include "platform/dos/critical_error.h"

namespace {

// The PSP lies at offset 0 of this program's own segment: 80h holds the tail's count, 81h its text.
uint8_t ReadPspByte(uint16_t offset) {
    uint8_t value;
    asm volatile("movb (%k1), %0" : "=q"(value) : "r"(static_cast<uint32_t>(offset)) : "memory");
    return value;
}

constexpr uint16_t kTailCount = 0x80;
constexpr uint16_t kTailText = 0x81;
constexpr uint8_t kCarriageReturn = 0x0D;

}  // namespace

int16_t ReadCommandTail(uint8_t* buffer, int16_t capacity) {
    // The text runs up to its carriage return; the count byte bounds it where that is missing.
    int16_t limit = ReadPspByte(kTailCount);
    if (limit > 127) limit = 127;
    int16_t length = 0;
    while (length < limit && length < capacity - 1) {
        const uint8_t byte = ReadPspByte(static_cast<uint16_t>(kTailText + length));
        if (byte == kCarriageReturn) break;
        buffer[length++] = byte;
    }
    if (length < capacity) buffer[length] = kCarriageReturn;
    return length;
}

void EndProgram(uint8_t exitCode) {
    RemoveCriticalErrorHandler();
    // Function 4Ch closes every handle the program still holds.
    asm volatile("int $0x21" : : "a"(static_cast<uint16_t>(0x4C00 | exitCode)) : "memory");
    __builtin_unreachable();
}
