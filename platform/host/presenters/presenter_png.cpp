// presenter_png.cpp — the png:FILE presenter: writes the graphics screen to FILE at the key wait and at the end.
#include <cstdio>
#include <string>

#include "platform/host/host_failure.h"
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
void WriteIfNew(const AdapterFrame& frame) {
    if (!frame.graphics) return;
    if (everWritten && writtenChanges == frame.changes) return;
    std::string error;
    if (!WriteScreenPng(frame, Path(), error)) ReportHostFailure("cannot write " + Path() + ": " + error);
    everWritten = true;
    writtenChanges = frame.changes;
}

bool Start(const char* argument) {
    Path() = argument;
    everWritten = false;
    return true;
}

int FrameInterval() { return -1; }

void Show(const AdapterFrame& frame, FrameMoment moment) {
    if (moment == FrameMoment::kKeyWait) WriteIfNew(frame);
}

PresenterKey KeyWait() { return PresenterKey::kUseKeyboard; }
bool ConsoleWrite(const uint8_t*, size_t) { return false; }
bool OwnsTerminal() { return false; }
void End(const AdapterFrame& frame) { WriteIfNew(frame); }
void EndFromSignal() {}

}  // namespace

const Presenter kPngPresenter = {
    "png", "FILE", "writes the graphics screen to FILE (PNG) at the key wait and at the end", 0,
    Start, FrameInterval, Show, KeyWait, ConsoleWrite, OwnsTerminal, End, EndFromSignal,
};
