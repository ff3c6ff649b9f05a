// keyboard_dos.cpp — the key poll: the BIOS keyboard buffer, or one byte of redirected input.
#include "platform/keyboard.h"

#include "platform/dos/standard_handles.h"
#include "platform/dos_files.h"
#include "platform/program.h"

namespace {

enum class Source : uint8_t { kUnknown, kBios, kRedirected };
Source source = Source::kUnknown;

// The last key taken, as the BIOS gives it: scan code in the high byte, character in the low.
uint16_t lastKey = 0;

// True when a key waits; `key` is then its code (it stays in the buffer).
bool BiosKeyWaiting(uint16_t& key) {
    bool none;
    uint16_t ax = 0x0100;  // AX comes back with the waiting key's code
    asm volatile("int $0x16" : "+a"(ax), "=@ccz"(none) : : "memory");
    key = ax;
    return !none;
}

void BiosTakeKey() {
    uint16_t key = 0x0000;
    asm volatile("int $0x16" : "+a"(key) : : "memory", "cc");
    lastKey = key;
}

void FindSource() {
    if (source == Source::kUnknown) source = StandardInputIsConsole() ? Source::kBios : Source::kRedirected;
}

}  // namespace

bool KeyboardTakeKey() {
    FindSource();
    if (source == Source::kBios) {
        uint16_t key;
        if (!BiosKeyWaiting(key)) return false;
        BiosTakeKey();
        return true;
    }
    // Redirected input: one byte is the key; at its end no key can ever come.
    uint8_t byte;
    uint16_t got = 0;
    if (DosRead(0, &byte, 1, got) != 0 || got == 0) EndProgram(0);
    lastKey = byte;
    return true;
}

int16_t KeyboardKeyCode() {
    const uint8_t character = static_cast<uint8_t>(lastKey & 0xFF);
    // No character (0, or E0h from the enhanced keyboard's own keys): the scan code tells the key.
    if ((character == 0x00 || character == 0xE0) && (lastKey >> 8) != 0)
        return static_cast<int16_t>(256 + (lastKey >> 8));
    return character;
}

bool KeyboardStopAsked() {
    FindSource();
    uint16_t key;
    if (source != Source::kBios || !BiosKeyWaiting(key)) return false;
    // Esc, Ctrl-C, and Ctrl-Break (which the BIOS puts in the buffer as 0000h).
    const uint8_t character = static_cast<uint8_t>(key & 0xFF);
    if (character != 27 && character != 3 && key != 0) return false;
    BiosTakeKey();
    return true;
}
