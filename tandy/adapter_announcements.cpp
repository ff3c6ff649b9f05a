// adapter_announcements.cpp — the adapter's change count and the one watcher told of each change (nobody by default).
#include "tandy/adapter_announcements.h"

namespace {

AdapterChangeCall modeWatcher = nullptr;
AdapterChangeCall displayWatcher = nullptr;

}  // namespace

void WatchAdapterChanges(AdapterChangeCall modeChanged, AdapterChangeCall displayChanged) {
    modeWatcher = modeChanged;
    displayWatcher = displayChanged;
}

void AnnounceDisplayChange(TandyAdapter& adapter) {
    ++adapter.changes;
    if (displayWatcher != nullptr) displayWatcher(adapter);
}

void AnnounceModeChange(TandyAdapter& adapter) {
    ++adapter.changes;
    if (modeWatcher != nullptr) modeWatcher(adapter);
    if (displayWatcher != nullptr) displayWatcher(adapter);
}
