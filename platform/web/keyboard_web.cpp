// keyboard_web.cpp — the key wait in the page: the screen as it stands is kept for the page to
// show, and the viewer's key is there at once (the page lets the person move on by its own keys);
// a script's key wait ends its run, as used-up input does on the host. A run cannot take keys
// while it holds the page, so one that goes on longer than the page allows is stopped as Esc
// would stop it.
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/web/page_machine.h"

extern "C" {
__attribute__((import_module("env"), import_name("picvue_now_ms"))) double PageNowMs();
}

namespace {

// How long a run may hold the page.
constexpr double kLongestRunMs = 5000.0;

}  // namespace

bool KeyboardTakeKey() {
    KeepShownScreen();
    if (NoKeysToCome()) EndProgram(0);
    return true;
}

int16_t KeyboardKeyCode() { return 0; }

bool KeyboardStopAsked() { return PageNowMs() - PageRunStartMs() > kLongestRunMs; }
