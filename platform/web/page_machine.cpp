// page_machine.cpp — the page's one adapter, and the copy kept at the key wait.
#include "platform/web/page_machine.h"

extern "C" {
__attribute__((import_module("env"), import_name("picvue_now_ms"))) double PageNowMs();
}

namespace {

double runStartMs = 0;
bool noKeys = false;
TandyAdapter adapter;
TandyAdapter shown;
bool screenShown = false;

}  // namespace

TandyAdapter& PageAdapter() { return adapter; }

TandyAdapter& ShownAdapter() { return shown; }

void ResetPageMachine() {
    ResetTandyAdapter(adapter);
    runStartMs = PageNowMs();
    noKeys = false;
    screenShown = false;
}

double PageRunStartMs() { return runStartMs; }

void SetNoKeysToCome() { noKeys = true; }

bool NoKeysToCome() { return noKeys; }

void KeepShownScreen() {
    shown = adapter;
    screenShown = true;
}

bool ScreenWasShown() { return screenShown; }
