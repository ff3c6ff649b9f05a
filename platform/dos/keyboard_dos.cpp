// keyboard_dos.cpp — the key poll: the BIOS keyboard buffer, or one byte of redirected input.
#include "platform/keyboard.h"

#include "platform/dos/standard_handles.h"
#include "platform/dos_files.h"
#include "platform/program.h"

namespace {

enum class Source : uint8_t { kUnknown, kBios, kRedirected };
Source source = Source::kUnknown;

bool BiosKeyWaiting() {
    bool none;
    uint16_t ax = 0x0100;  // AX comes back with the waiting key's code
    asm volatile("int $0x16" : "+a"(ax), "=@ccz"(none) : : "memory");
    return !none;
}

void BiosTakeKey() {
    uint16_t key = 0x0000;
    asm volatile("int $0x16" : "+a"(key) : : "memory", "cc");
}

}  // namespace

bool KeyboardTakeKey() {
    if (source == Source::kUnknown) source = StandardInputIsConsole() ? Source::kBios : Source::kRedirected;
    if (source == Source::kBios) {
        if (!BiosKeyWaiting()) return false;
        BiosTakeKey();
        return true;
    }
    // Redirected input: one byte is the key; at its end no key can ever come.
    uint8_t byte;
    uint16_t got = 0;
    if (DosRead(0, &byte, 1, got) != 0 || got == 0) EndProgram(0);
    return true;
}
