// presenter_window.cpp — the window presenter: its events, its key wait and its row of the presenter table.
#include "platform/host/presenters/presenter_window.h"

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host/host_failure.h"
#include "platform/host/presenters/present.h"
#include "platform/host/presenters/sdl_library.h"
#include "platform/host/presenters/window_frame.h"
#include "platform/host/presenters/window_keys.h"
#include "platform/host/presenters/window_lifecycle.h"
#include "platform/host/presenters/window_state.h"
#include "platform/host/typed_key.h"

namespace {

// How long the key wait sleeps in SDL's event wait per poll.
constexpr int kKeyWaitSliceMs = 10;

WindowState& state = windowState;
const SdlLibrary*& sdl = windowSdl;

// Closing the window is a key press: it waits in the buffer like one, once however many close
// events the window system sends (a close of the last window comes as a window event and a quit).
void CloseCountsAsKey() {
    if (state.closed) return;
    state.closed = true;
    state.keyWaiting = true;
    NoteTypedKey("");  // no key's bytes: the close itself
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!IsModifierOnly(event.key.keysym.scancode)) {
                state.keyWaiting = true;
                NoteTypedKey(TerminalBytesOfKey(event.key.keysym));
            }
            break;
        case SDL_QUIT: CloseCountsAsKey(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                CloseCountsAsKey();
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_RESTORED) {
                state.stale = true;
            }
            break;
        default: break;
    }
}

void PumpEvents() {
    SDL_Event event;
    while (sdl->PollEvent(&event) != 0) HandleEvent(event);
    if (state.closed) CloseWindow();
}

bool Start(const char*) {
    // A fresh presenter: no window, no key waiting, not closed (the video system stays started).
    CloseWindow();
    const bool videoStarted = state.videoStarted;
    state = WindowState{};
    state.videoStarted = videoStarted;
    state.fullscreen = PresentFullscreen();
    state.wholeScale = PresentWholeScale();
    if (!StartWindowVideo()) {
        std::fprintf(stderr, "%s: PICVUE_DISPLAY=window: the window's display does not start: %s\n", HostProgramName(),
                     sdl == nullptr ? windowSdlError.c_str() : sdl->GetError());
        return false;
    }
    return true;
}

void Caption(const std::string& text) {
    // A caption is UTF-8 (the picture's name, the dash): X11 takes a title as such, in both of its
    // title properties (_NET_WM_NAME is the one a window manager shows), only under a UTF-8
    // character type. Without a caption (the DOS program's runs) the title "picvue" is left as it is.
    static bool utf8 = false;
    if (!utf8) {
        utf8 = true;
        if (std::setlocale(LC_CTYPE, "") == nullptr || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
            std::setlocale(LC_CTYPE, "C.UTF-8");
        }
    }
    state.caption = text;
    state.stale = true;  // the status line shows it too
    if (state.window != nullptr) sdl->SetWindowTitle(state.window, WindowTitle().c_str());
}

// Frames go out at most at the display's refresh rate, and only while the window is open.
int FrameInterval() { return state.window != nullptr ? state.frameIntervalMs : -1; }

void Show(const AdapterFrame& frame, FrameMoment moment) {
    if (moment == FrameMoment::kModeComing) return;
    if (moment == FrameMoment::kModeSet) {
        // A graphics mode opens the window, a text mode closes it.
        if (!frame.graphics) {
            CloseWindow();
            PumpEvents();
            return;
        }
        if (!OpenWindow()) return;
        PumpEvents();
        DrawWindowFrame(frame);
        return;
    }
    if (state.window == nullptr) return;
    PumpEvents();
    if (state.window != nullptr && WindowNeedsDrawing(frame)) DrawWindowFrame(frame);
}

// The key wait's answer when the window has one: a key it holds (taken now), else its close.
bool WindowAnswer(PresenterKey& answer) {
    if (state.keyWaiting) {
        state.keyWaiting = false;
        answer = PresenterKey::kKey;
        return true;
    }
    if (!state.closed) return false;
    answer = PresenterKey::kEnd;
    return true;
}

PresenterKey KeyWait() {
    // A key that came while the picture was drawn (a close included) ends the wait at once.
    PresenterKey answer = PresenterKey::kNoKeyYet;
    if (WindowAnswer(answer)) return answer;
    if (state.window == nullptr) return PresenterKey::kUseKeyboard;
    SDL_Event event;
    if (sdl->WaitEventTimeout(&event, kKeyWaitSliceMs) != 0) {
        HandleEvent(event);
        PumpEvents();
    }
    if (WindowAnswer(answer)) return answer;
    // Standard input is looked at next: from a keyboard or from a file or pipe, a key there counts too.
    return PresenterKey::kNoKeyYet;
}

bool ConsoleWrite(const uint8_t*, size_t) { return false; }

bool OwnsTerminal() { return false; }

void End(const AdapterFrame&) {
    CloseWindow();
    // The process ends next: the display connection closes with it, and SDL's display
    // libraries stay loaded until then (unloading them first would leave whatever they keep
    // to the end without a name).
}

// SDL is not async-signal-safe; on a signal the process ends and the display server closes the
// window with it.
void EndFromSignal() {}

}  // namespace

const Presenter kWindowPresenter = {
    "window",
    nullptr,
    "the screen in a desktop window (SDL2); PICVUE_FULLSCREEN=1 for full screen",
    0,
    Start,
    FrameInterval,
    Show,
    KeyWait,
    ConsoleWrite,
    OwnsTerminal,
    End,
    EndFromSignal,
    Caption,
};
