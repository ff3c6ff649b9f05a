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

// The page's clock (milliseconds) when the machine was last reset, at the start of a run.
double PageRunStartMs();

// A run in which no key can come (a script's: the page holds no keyboard while it runs): its
// key wait ends the run there, as the end of redirected input does on the host. Reset clears it.
void SetNoKeysToCome();
bool NoKeysToCome();

// Keeps the page's adapter as the shown screen (called at the key wait).
void KeepShownScreen();

// True once the key wait was reached since the last reset.
bool ScreenWasShown();
