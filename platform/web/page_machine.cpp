// page_machine.cpp — the page's one adapter, the copy kept at the key wait, and the value collector.
#include "platform/web/page_machine.h"

namespace {

TandyAdapter adapter;
TandyAdapter shown;
bool screenShown = false;
uint8_t* collected = nullptr;

}  // namespace

TandyAdapter& PageAdapter() { return adapter; }

TandyAdapter& ShownAdapter() { return shown; }

void ResetPageMachine() {
    ResetTandyAdapter(adapter);
    screenShown = false;
    collected = nullptr;
}

void KeepShownScreen() {
    shown = adapter;
    screenShown = true;
}

bool ScreenWasShown() { return screenShown; }

void CollectPixelValues(uint8_t* values) { collected = values; }

uint8_t* CollectedPixelValues() { return collected; }
