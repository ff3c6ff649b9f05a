// present.cpp — the present point: watches the adapter, counts each change once, takes frames and paces them for the presenter.
#include "platform/host/presenters/present.h"

#include <chrono>

#include "platform/host/presenters/presenter_rows.h"
#include "tandy/adapter_announcements.h"

namespace {

using Clock = std::chrono::steady_clock;

struct PresentState {
    const Presenter* presenter = &kNonePresenter;
    const TandyAdapter* adapter = nullptr;
    uint32_t changes = 0;   // changes of the screen so far
    bool captured = false;  // `frame` holds the screen of change number frame.changes
    AdapterFrame frame;
    Clock::time_point lastShown{};
    bool otherMonitor = false;
    bool wholeScale = false;
    bool fullscreen = false;
    bool held = false;  // frames are held back (HoldPresenting)
    bool modeSetWhileHeld = false;
    std::array<uint32_t, 16> monitor{};
};

PresentState state;

// The frame a presenter ends on when none was taken: a zero page that is never written, not a
// display memory's worth of stack filled at every end.
constinit const AdapterFrame kNoFrame;

// The screen as it stands, taken out of the adapter only when it changed since the last frame.
const AdapterFrame& Frame() {
    if (!state.captured || state.frame.changes != state.changes) {
        CaptureAdapterFrame(*state.adapter, state.frame);
        if (state.otherMonitor) state.frame.monitor = state.monitor;
        state.frame.changes = state.changes;
        state.captured = true;
    }
    return state.frame;
}

void Show(FrameMoment moment) {
    if (state.presenter->show == nullptr) return;  // a presenter that takes no frames: none taken
    if (state.held) {
        state.modeSetWhileHeld = state.modeSetWhileHeld || moment == FrameMoment::kModeSet;
        return;
    }
    state.presenter->show(Frame(), moment);
    state.lastShown = Clock::now();
}

void OnModeComing(const TandyAdapter&) { Show(FrameMoment::kModeComing); }

void OnModeChange(const TandyAdapter&) {
    ++state.changes;
    Show(FrameMoment::kModeSet);
}

void OnDisplayChange(const TandyAdapter&) {
    ++state.changes;
    const int interval = state.presenter->frameInterval();
    if (interval < 0 || Clock::now() - state.lastShown < std::chrono::milliseconds(interval)) return;
    Show(FrameMoment::kChange);
}

}  // namespace

void StartPresenting(const Presenter& presenter, TandyAdapter& adapter) {
    state.presenter = &presenter;
    state.adapter = &adapter;
    state.captured = false;
    WatchAdapterChanges(adapter, OnModeChange, OnDisplayChange, OnModeComing);
    OnModeChange(adapter);
}

const Presenter& ActivePresenter() { return *state.presenter; }

const AdapterFrame& PresentedFrame() { return state.adapter != nullptr ? Frame() : kNoFrame; }

uint32_t PresentedChanges() { return state.changes; }

void PresentOnMonitor(const std::array<uint32_t, 16>* colours) {
    state.otherMonitor = colours != nullptr;
    if (colours != nullptr) state.monitor = *colours;
    ++state.changes;
}

void SetPresentWholeScale(bool on) {
    if (state.wholeScale == on) return;
    state.wholeScale = on;
    ++state.changes;
}

bool PresentWholeScale() { return state.wholeScale; }

void HoldPresenting(bool held) {
    if (state.held == held) return;
    state.held = held;
    if (held) {
        state.modeSetWhileHeld = false;
    } else if (state.adapter != nullptr) {
        Show(state.modeSetWhileHeld ? FrameMoment::kModeSet : FrameMoment::kChange);
    }
}

void SetPresentFullscreen(bool on) {
    if (state.fullscreen == on) return;
    state.fullscreen = on;
    ++state.changes;
}

bool PresentFullscreen() { return state.fullscreen; }

void PresentCaption(const std::string& caption) {
    if (state.presenter->caption != nullptr) state.presenter->caption(caption);
}

PresenterKey PresentKeyWait(int& keyboardWaitMs) {
    if (state.adapter != nullptr) Show(FrameMoment::kKeyWait);
    keyboardWaitMs = state.presenter->keyboardWaitMs;
    return state.presenter->keyWait();
}

void PresentNow() {
    if (state.adapter != nullptr) Show(FrameMoment::kChange);
}

bool PresentConsoleWrite(const uint8_t* text, size_t length) { return state.presenter->consoleWrite(text, length); }

bool PresentOwnsTerminal() { return state.presenter->ownsTerminal(); }

void PresentEnd() {
    if (state.adapter == nullptr) {
        state.presenter->end(kNoFrame);
        return;
    }
    state.presenter->end(state.presenter->show != nullptr ? Frame() : kNoFrame);
}

void PresentEndFromSignal() { state.presenter->endFromSignal(); }
