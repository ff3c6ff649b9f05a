// keyboard_host.cpp — the key wait on the host: a presenter's key, or one key from standard input,
// which only this file reads.
//
// From a terminal, one key is read in raw mode: an arrow or function key's whole escape
// sequence and a multi-byte character are taken as one key; a lone Esc is told apart by a short
// time-out. From a file or pipe, one byte is the key; at the end of that input the program ends.
#include "platform/host/keyboard_host.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/key_code.h"
#include "platform/host/presenters/present.h"
#include "platform/host/terminal_mode.h"
#include "platform/host/typed_key.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace {

// How long the rest of an escape sequence may take to arrive after its Esc.
constexpr int kSequenceTimeoutMs = 50;

// Standard input's settings while a key is read from it.
TerminalMode keyReading;

// A key that the look for Esc took but that was not Esc: the next KeyboardTakeKey's.
bool keyPending = false;

// How often a running program's look for Esc asks the window and the terminal.
constexpr auto kStopLookInterval = std::chrono::milliseconds(20);

// One byte of standard input within `timeoutMs` (-1: wait as long as it takes): the byte,
// -1 when none came in time (or, with `signalEnds`, when a signal came first), -2 at the end of
// the input or on a read error.
int ReadByte(int timeoutMs, bool signalEnds = false) {
    pollfd waiting = {STDIN_FILENO, POLLIN, 0};
    for (;;) {
        const int ready = poll(&waiting, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) {
            if (signalEnds) return -1;
            continue;
        }
        if (ready == 0) return -1;
        if (ready < 0) return -2;
        unsigned char byte;
        const ssize_t n = read(STDIN_FILENO, &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        return n == 1 ? byte : -2;
    }
}

// One more byte of the key within the sequence time-out, kept in `key`; as ReadByte.
int ReadKeyByte(std::string& key) {
    const int byte = ReadByte(kSequenceTimeoutMs);
    if (byte >= 0) key += static_cast<char>(byte);
    return byte;
}

// Takes the rest of the key that began with `first` from the terminal; its bytes go into `key`.
void TakeRestOfKey(int first, std::string& key) {
    if (first == 0x1B) {
        const int next = ReadKeyByte(key);
        if (next == '[') {
            // Control sequence: parameters and intermediates up to a final byte 40h-7Eh;
            // the Linux console's function keys put a second '[' first.
            int byte = ReadKeyByte(key);
            if (byte == '[') byte = ReadKeyByte(key);
            while (byte >= 0x20 && byte < 0x40) byte = ReadKeyByte(key);
        } else if (next == 'O') {
            ReadKeyByte(key);  // SS3: one more byte
        }
        return;
    }
    // A UTF-8 lead byte: its continuation bytes belong to the same key.
    int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    for (; more > 0; --more) {
        if (ReadKeyByte(key) < 0) return;
    }
}

// Reads one key from standard input within `timeoutMs` (-1: as long as it takes; a signal, such
// as a resize of the terminal, ends a shorter wait early). True when one came.
bool ReadKey(int timeoutMs) {
    const bool terminal = isatty(STDIN_FILENO) != 0;
    if (terminal) EnterQuietInput(keyReading, STDIN_FILENO, 1);
    const int byte = ReadByte(timeoutMs, timeoutMs >= 0);
    if (byte >= 0) {
        std::string key(1, static_cast<char>(byte));
        if (terminal) TakeRestOfKey(byte, key);
        NoteTypedKey(key);
    }
    if (terminal) RestoreKeyboardTerminal();
    if (byte == -2) EndProgram(0);
    return byte >= 0;
}

}  // namespace

void RestoreKeyboardTerminal() { RestoreTerminalMode(keyReading); }

bool KeyboardTakeKey() {
    if (keyPending) {
        keyPending = false;
        return true;
    }
    std::fflush(stdout);  // the bell and any message before the wait
    int keyboardWaitMs = 0;
    switch (PresentKeyWait(keyboardWaitMs)) {
        case PresenterKey::kKey: return true;
        case PresenterKey::kEnd: EndProgram(0);
        case PresenterKey::kNoKeyYet: return ReadKey(keyboardWaitMs);
        case PresenterKey::kUseKeyboard: break;
    }
    return ReadKey(-1);
}

int16_t KeyboardKeyCode() { return KeyCodeOfBytes(LastTypedKey()); }

// The window's key, or the terminal's, without waiting.
static bool TakeInteractiveKey() {
    if (std::strcmp(ActivePresenter().name, "window") == 0) {
        int keyboardWaitMs = 0;
        switch (PresentKeyWait(keyboardWaitMs)) {
            case PresenterKey::kKey: return true;
            case PresenterKey::kEnd: EndProgram(0);
            case PresenterKey::kNoKeyYet:
            case PresenterKey::kUseKeyboard: break;
        }
    }
    return isatty(STDIN_FILENO) != 0 && ReadKey(0);
}

bool KeyboardPollKey() {
    if (keyPending) {
        keyPending = false;
        return true;
    }
    if (isatty(STDIN_FILENO) == 0 && std::strcmp(ActivePresenter().name, "window") != 0) return ReadKey(0);
    return TakeInteractiveKey();
}

bool KeyboardStopAsked() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point lastLook{};
    const Clock::time_point now = Clock::now();
    if (keyPending || now - lastLook < kStopLookInterval) return false;
    lastLook = now;
    // Only the window's key wait is a poll that shows nothing new (png: writes its file at a key
    // wait); keys from a file or pipe are the program's to wait for, never a request to stop.
    if (!TakeInteractiveKey()) return false;
    const int16_t code = KeyboardKeyCode();
    if (code == 27 || code == 3) return true;
    keyPending = true;
    return false;
}
