// adapter_announcements.h — how the emulated adapter tells whoever shows it that its screen or its mode changed.
//
// The BIOS and the display-memory seam announce every change of an adapter here, to the watchers
// that adapter carries: with none installed an announcement tells nobody (what the converter
// wants, which reads the adapter once the picture is drawn); the host's present point installs
// its own on the adapter it presents.
#pragma once

#include "tandy/tandy_adapter.h"

// From now on `adapter`'s mode changes go to `modeChanged`, its display changes to
// `displayChanged` and its mode sets about to happen to `modeComing`; nullptr for any (the
// default) tells nobody.
void WatchAdapterChanges(TandyAdapter& adapter, AdapterChangeCall modeChanged, AdapterChangeCall displayChanged,
                         AdapterChangeCall modeComing = nullptr);

// Tells `adapter`'s watcher that what `adapter` shows changed: pixels, memory, palette or border.
// Inline: every pixel a program writes is one.
inline void AnnounceDisplayChange(const TandyAdapter& adapter) {
    if (adapter.watchers.displayChanged != nullptr) adapter.watchers.displayChanged(adapter);
}

// Tells `adapter`'s watcher that a mode set is about to replace what `adapter` shows (it still shows it).
void AnnounceModeComing(const TandyAdapter& adapter);

// Tells `adapter`'s watcher that `adapter` is in a new mode (a change of what it shows too).
void AnnounceModeChange(const TandyAdapter& adapter);
