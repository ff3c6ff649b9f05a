// presenter_png.cpp — the png:FILE presenter: writes the graphics screen to FILE at the key wait and at the end.
#include <cstdio>
#include <string>

#include "platform/host/presenters/presenter_rows.h"
#include "platform/host/presenters/screen_png.h"

namespace {

std::string& Path() {
    static std::string path;
    return path;
}

bool everWritten = false;
uint32_t writtenChanges = 0;

// Writes the screen when it is a graphics screen not yet written as it stands.
void WriteIfNew(const TandyAdapter& adapter) {
    if (FindGraphicsMode(adapter.mode) == nullptr) return;
    if (everWritten && writtenChanges == adapter.changes) return;
    std::string error;
    if (!WriteScreenPng(adapter, Path(), error)) {
        std::fprintf(stderr, "picvue: cannot write %s: %s\n", Path().c_str(), error.c_str());
    }
    everWritten = true;
    writtenChanges = adapter.changes;
}

bool Start(const char* argument) {
    Path() = argument;
    everWritten = false;
    return true;
}

void Ignore(const TandyAdapter&) {}

PresenterKey KeyWait(const TandyAdapter& adapter) {
    WriteIfNew(adapter);
    return PresenterKey::kUseKeyboard;
}

bool ConsoleWrite(const uint8_t*, size_t) { return false; }
bool OwnsTerminal() { return false; }

void End(const TandyAdapter& adapter, PresenterEnding ending) {
    if (ending == PresenterEnding::kExit) WriteIfNew(adapter);
}

}  // namespace

const Presenter kPngPresenter = {
    "png", "FILE", "writes the graphics screen to FILE (PNG) at the key wait and at the end",
    Start, Ignore, Ignore, KeyWait, ConsoleWrite, OwnsTerminal, End,
};
