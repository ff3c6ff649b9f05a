// adapter_announcements.cpp — the watchers an adapter tells of each of its changes (nobody by default).
#include "tandy/adapter_announcements.h"

namespace {

void Tell(AdapterChangeCall watcher, const TandyAdapter& adapter) {
    if (watcher != nullptr) watcher(adapter);
}

}  // namespace

void WatchAdapterChanges(TandyAdapter& adapter, AdapterChangeCall modeChanged, AdapterChangeCall displayChanged,
                         AdapterChangeCall modeComing) {
    adapter.watchers = AdapterWatchers{modeChanged, displayChanged, modeComing};
}

void AnnounceModeComing(const TandyAdapter& adapter) { Tell(adapter.watchers.modeComing, adapter); }

void AnnounceModeChange(const TandyAdapter& adapter) { Tell(adapter.watchers.modeChanged, adapter); }
