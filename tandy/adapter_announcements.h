// adapter_announcements.h — how the emulated adapter tells whoever shows it that its screen or its mode changed.
//
// The BIOS and the display-memory seam announce every change here. The adapter's library has no
// watcher of its own: with none installed an announcement only counts the change (what the
// converter wants, which reads the adapter once the picture is drawn); the host's presenters
// install theirs (SetActivePresenter).
#pragma once

#include "tandy/tandy_adapter.h"

// What a watcher is told after a change; it reads the adapter's state itself.
using AdapterChangeCall = void (*)(const TandyAdapter& adapter);

// From now on mode changes go to `modeChanged` and display changes to `displayChanged`; nullptr
// for either (the default) tells nobody.
void WatchAdapterChanges(AdapterChangeCall modeChanged, AdapterChangeCall displayChanged);

// Counts a change of what `adapter` shows and tells the watcher.
void AnnounceDisplayChange(TandyAdapter& adapter);

// Counts a change of `adapter`'s mode and tells the watcher of the mode, then of the display.
void AnnounceModeChange(TandyAdapter& adapter);
