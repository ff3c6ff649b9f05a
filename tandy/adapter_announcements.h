// adapter_announcements.h — how the emulated adapter tells whoever shows it that its screen or its mode changed.
//
// The BIOS and the display-memory seam announce every change here. The adapter's library has no
// watcher of its own: with none installed an announcement tells nobody (what the converter wants,
// which reads the adapter once the picture is drawn); the host's present point installs its own.
#pragma once

#include "tandy/tandy_adapter.h"

// What a watcher is told; it reads the adapter's state itself.
using AdapterChangeCall = void (*)(const TandyAdapter& adapter);

// From now on mode changes go to `modeChanged`, display changes to `displayChanged` and mode sets
// about to happen to `modeComing`; nullptr for any (the default) tells nobody.
void WatchAdapterChanges(AdapterChangeCall modeChanged, AdapterChangeCall displayChanged,
                         AdapterChangeCall modeComing = nullptr);

// Tells the watcher that what `adapter` shows changed: pixels, memory, palette or border.
void AnnounceDisplayChange(const TandyAdapter& adapter);

// Tells the watcher that a mode set is about to replace what `adapter` shows (it still shows it).
void AnnounceModeComing(const TandyAdapter& adapter);

// Tells the watcher that `adapter` is in a new mode (a change of what it shows too).
void AnnounceModeChange(const TandyAdapter& adapter);
