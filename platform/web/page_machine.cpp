// page_machine.cpp — the page's one adapter, and the copy kept at the key wait.
#include "platform/web/page_machine.h"

namespace {

TandyAdapter adapter;
TandyAdapter shown;
bool screenShown = false;

}  // namespace

TandyAdapter& PageAdapter() { return adapter; }

TandyAdapter& ShownAdapter() { return shown; }

void ResetPageMachine() {
    ResetTandyAdapter(adapter);
    screenShown = false;
}

void KeepShownScreen() {
    shown = adapter;
    screenShown = true;
}

bool ScreenWasShown() { return screenShown; }
