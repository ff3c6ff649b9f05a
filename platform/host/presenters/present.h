// present.h — the one present point: the emulated screen becomes frames here, counted once a change and paced, for the one presenter.
//
// The keyboard, the console, the program's end and the signal handler reach the presenter only
// through these calls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/host/presenters/presenter.h"
#include "tandy/tandy_adapter.h"

// From now on `adapter`'s changes are shown through `presenter` (start-up, and tests): the
// present point watches the adapter and hands the presenter its power-on screen at once.
void StartPresenting(const Presenter& presenter, TandyAdapter& adapter);

// The presenter the screen is shown through (the "none" presenter before StartPresenting).
const Presenter& ActivePresenter();

// The screen as it stands, as the presenter is handed it.
const AdapterFrame& PresentedFrame();

// How many times the screen has changed so far: a mode set counts once, as does
// every other change the adapter announces.
uint32_t PresentedChanges();

// From now on the screen's 16 colour numbers show in `colours` (0xRRGGBB), as on another monitor
// (the native look's); nullptr: the Tandy's own colours again. Counts as a change of the screen.
void PresentOnMonitor(const std::array<uint32_t, 16>* colours);

// Whether the window shows the screen at its largest whole-number scale (every pixel the same
// size) rather than as large as fits (PICVUE_SCALE, and the browse's key); a change is a change of
// the screen.
void SetPresentWholeScale(bool on);
bool PresentWholeScale();

// While held, the screen's changes are counted but none is shown: the browse holds the frames
// while it puts the next picture up (the mode set that clears the screen, the decode), so that only
// the finished picture is presented, never the cleared screen before it. Letting go shows the screen
// as it then stands (as a mode set's when a mode was set meanwhile).
void HoldPresenting(bool held);

// Whether the window shows full screen (PICVUE_FULLSCREEN at start, and the browse's key).
void SetPresentFullscreen(bool on);
bool PresentFullscreen();

// A line about what is shown (the browse's picture and its title), which the presenter shows
// outside the emulated screen (the window's title, the terminal's last row); empty: none.
void PresentCaption(const std::string& caption);

// One poll of the key wait: the presenter is shown the screen as it stands, then asked for the
// key; after kNoKeyYet, standard input is waited on for up to `keyboardWaitMs`.
PresenterKey PresentKeyWait(int& keyboardWaitMs);

// The presenter is shown the screen as it stands, now (a wait, an animation's pause).
void PresentNow();

// Console text: true when the presenter took it (it must not go to standard output).
bool PresentConsoleWrite(const uint8_t* text, size_t length);

// True while the presenter shows graphics on the terminal (a console clear would spoil them).
bool PresentOwnsTerminal();

// The program ends: the presenter is handed the last screen and gives back what it took.
void PresentEnd();

// The same from a terminating signal's handler, async-signal-safe.
void PresentEndFromSignal();
