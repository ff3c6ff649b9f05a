// adapter_announcements.cpp — the one watcher told of each change of the adapter (nobody by default).
#include "tandy/adapter_announcements.h"

namespace {

AdapterChangeCall modeWatcher = nullptr;
AdapterChangeCall displayWatcher = nullptr;
AdapterChangeCall comingWatcher = nullptr;

void Tell(AdapterChangeCall watcher, const TandyAdapter& adapter) {
    if (watcher != nullptr) watcher(adapter);
}

}  // namespace

void WatchAdapterChanges(AdapterChangeCall modeChanged, AdapterChangeCall displayChanged, AdapterChangeCall modeComing) {
    modeWatcher = modeChanged;
    displayWatcher = displayChanged;
    comingWatcher = modeComing;
}

void AnnounceDisplayChange(const TandyAdapter& adapter) { Tell(displayWatcher, adapter); }

void AnnounceModeComing(const TandyAdapter& adapter) { Tell(comingWatcher, adapter); }

void AnnounceModeChange(const TandyAdapter& adapter) { Tell(modeWatcher, adapter); }
