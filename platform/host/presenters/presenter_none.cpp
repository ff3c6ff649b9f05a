// presenter_none.cpp — the presenter that shows nothing: the program runs blind, keys come from standard input.
#include "platform/host/presenters/presenter_rows.h"

namespace {

bool Start(const char*) { return true; }
int FrameInterval() { return -1; }
PresenterKey KeyWait() { return PresenterKey::kUseKeyboard; }
bool ConsoleWrite(const uint8_t*, size_t) { return false; }
bool OwnsTerminal() { return false; }
void End(const AdapterFrame&) {}
void EndFromSignal() {}

}  // namespace

const Presenter kNonePresenter = {
    "none",  nullptr,      "shows nothing", 0,   Start,         FrameInterval, nullptr,
    KeyWait, ConsoleWrite, OwnsTerminal,    End, EndFromSignal,
};
