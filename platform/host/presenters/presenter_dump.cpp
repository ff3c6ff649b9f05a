// presenter_dump.cpp — the "dump:FILE" presenter: shows nothing and writes display memory, the
// palette and the border to FILE, as the DOS cross-check harness does, for a byte-by-byte comparison.
//
// The state written is the one the program left in its graphics mode: taken when it first sets a
// text mode over mode 8, 9 or 10 (before that mode set changed anything), or else at the end.
// FILE holds the 32 KB of display memory, then a 64-byte trailer: "PVDUMP1" and a zero, palette
// registers 0-15, sixteen set flags (not kept here, all 0), the border, a flag, three bytes and a
// word the harness alone fills, the BIOS mode, the reason (1: a text mode was set, 2: the end) and
// zeros.
#include <array>
#include <cstdio>
#include <string>

#include "platform/host/presenters/presenter_rows.h"

namespace {

constexpr int kTrailerSize = 64;

struct DumpState {
    std::string file;
    std::array<uint8_t, kAdapterMemorySize> memory{};
    std::array<uint8_t, 16> palette{};
    uint8_t border = 0;
    uint8_t mode = 3;
    bool haveGraphics = false;  // a graphics-mode state has been seen
    bool frozen = false;        // a text mode came after it: the state is final
};

DumpState state;

void Take(const TandyAdapter& adapter) {
    state.memory = adapter.memory;
    state.palette = adapter.palette;
    state.border = adapter.border;
    state.mode = adapter.mode;
    state.haveGraphics = true;
}

bool Start(const char* argument) {
    state = DumpState{};
    state.file = argument;
    return true;
}

void ModeChanged(const TandyAdapter& adapter) {
    // The adapter already shows the new mode; what the graphics mode left was taken on its last change.
    if (!state.frozen && state.haveGraphics && FindGraphicsMode(adapter.mode) == nullptr) state.frozen = true;
}

void DisplayChanged(const TandyAdapter& adapter) {
    if (!state.frozen && FindGraphicsMode(adapter.mode) != nullptr) Take(adapter);
}

PresenterKey KeyWait(const TandyAdapter&) { return PresenterKey::kUseKeyboard; }
bool ConsoleWrite(const uint8_t*, size_t) { return false; }
bool OwnsTerminal() { return false; }

void End(const TandyAdapter& adapter, PresenterEnding ending) {
    if (ending != PresenterEnding::kExit) return;
    uint8_t reason = 1;
    if (!state.frozen) {
        Take(adapter);
        reason = 2;
    }
    std::array<uint8_t, kTrailerSize> trailer{'P', 'V', 'D', 'U', 'M', 'P', '1', 0};
    for (int i = 0; i < 16; ++i) trailer[8 + i] = state.palette[i];
    trailer[40] = state.border;
    trailer[46] = state.mode;
    trailer[47] = reason;
    std::FILE* out = std::fopen(state.file.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "picvue: PICVUE_DISPLAY=dump: cannot write %s\n", state.file.c_str());
        return;
    }
    std::fwrite(state.memory.data(), 1, state.memory.size(), out);
    std::fwrite(trailer.data(), 1, trailer.size(), out);
    std::fclose(out);
}

}  // namespace

const Presenter kDumpPresenter = {
    "dump", "FILE", "shows nothing; writes display memory, palette and border to FILE at the end",
    Start, ModeChanged, DisplayChanged, KeyWait, ConsoleWrite, OwnsTerminal, End,
};
