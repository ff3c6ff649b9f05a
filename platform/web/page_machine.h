// page_machine.h — the page's emulated Tandy 1000: the adapter the seams work on, and what the
// page is shown of it.
#pragma once

#include <stdint.h>

#include "tandy/tandy_adapter.h"

// The adapter that INT 10h and display memory work on in this module.
TandyAdapter& PageAdapter();

// The adapter as it stood at the viewer's key wait: the screen the page shows in the Tandy look.
TandyAdapter& ShownAdapter();

// Puts the page's adapter into its power-on state; nothing is shown yet.
void ResetPageMachine();

// Keeps the page's adapter as the shown screen (called at the key wait).
void KeepShownScreen();

// True once the key wait was reached since the last reset.
bool ScreenWasShown();

// While `values` is not null, a pixel write (INT 10h function 0Ch) lands as its raw colour byte in
// values[y * 160 + x] for the 160 x 200 mode 8 area instead of on the adapter: the picture data's
// value bytes as the decoder hands them over, for the native look.
void CollectPixelValues(uint8_t* values);
uint8_t* CollectedPixelValues();
