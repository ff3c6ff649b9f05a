// presenter_none.cpp — the presenter that shows nothing: the program runs blind, keys come from standard input.
#include "platform/host/presenters/presenter_rows.h"

namespace {

bool Start(const char*) { return true; }
void Ignore(const TandyAdapter&) {}
PresenterKey KeyWait(const TandyAdapter&) { return PresenterKey::kUseKeyboard; }
bool ConsoleWrite(const uint8_t*, size_t) { return false; }
bool OwnsTerminal() { return false; }
void End(const TandyAdapter&, PresenterEnding) {}

}  // namespace

const Presenter kNonePresenter = {
    "none", nullptr, "shows nothing", Start, Ignore, Ignore, KeyWait, ConsoleWrite, OwnsTerminal, End,
};
