// present.h — the one present point: the emulated screen becomes frames here, counted once a change and paced, for the one presenter.
//
// The keyboard, the console, the program's end and the signal handler reach the presenter only
// through these calls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host/presenters/presenter.h"
#include "tandy/tandy_adapter.h"

// From now on `adapter`'s changes are shown through `presenter` (start-up, and tests): the
// present point watches the adapter and hands the presenter its power-on screen at once.
void StartPresenting(const Presenter& presenter, TandyAdapter& adapter);

// The presenter the screen is shown through (the "none" presenter before StartPresenting).
const Presenter& ActivePresenter();

// How many times the screen has changed so far: a mode set counts once, as does
// every other change the adapter announces.
uint32_t PresentedChanges();

// One poll of the key wait: the presenter is shown the screen as it stands, then asked for the
// key; after kNoKeyYet, standard input is waited on for up to `keyboardWaitMs`.
PresenterKey PresentKeyWait(int& keyboardWaitMs);

// Console text: true when the presenter took it (it must not go to standard output).
bool PresentConsoleWrite(const uint8_t* text, size_t length);

// True while the presenter shows graphics on the terminal (a console clear would spoil them).
bool PresentOwnsTerminal();

// The program ends: the presenter is handed the last screen and gives back what it took.
void PresentEnd();

// The same from a terminating signal's handler, async-signal-safe.
void PresentEndFromSignal();
