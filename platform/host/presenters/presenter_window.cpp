// presenter_window.cpp — the window presenter: the screen in a resizable SDL window, 4:3, sharp, on the border colour.
#include "platform/host/presenters/presenter_window.h"
#include "platform/host/host_failure.h"


#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/host_settings.h"
#include "platform/host/presenters/display_fit.h"
#include "platform/host/presenters/present.h"
#include "platform/host/presenters/sdl_library.h"
#include "platform/host/presenters/window_status_line.h"
#include "platform/host/typed_key.h"

namespace {

// A monitor's frame at the size the window opens with, when the desktop has room for it.
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
constexpr int kDefaultRefreshHz = 60;
// How long the key wait sleeps in SDL's event wait per poll.
constexpr int kKeyWaitSliceMs = 10;

struct WindowState {
    bool videoStarted = false;
    bool fullscreen = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    bool keyWaiting = false;     // a key came (or the window was closed) and no wait took it yet:
                                 // the keyboard buffer
    bool closed = false;         // the window was closed: no further key will come from it
    bool stale = true;           // the window needs drawing anew (resized, exposed, just opened)
    bool wholeScale = false;     // the screen is shown at the window's whole-number scale
    bool wholeFallback = false;  // it is wanted, but no whole scale fits: the screen is fitted
    std::string caption;         // what the title bar and the status line tell besides the program's name
    StatusLineTexture statusLine;
    uint32_t shownChanges = 0;  // the change number of the frame the window shows
    int frameIntervalMs = 1000 / kDefaultRefreshHz;
    std::vector<uint32_t> pixels;
};

WindowState state;
const SdlLibrary* sdl = nullptr;  // loaded when the window is first wanted
std::string sdlError;             // why it could not be

bool StartVideo() {
    if (state.videoStarted) return true;
    if (sdl == nullptr && (sdl = LoadSdlLibrary(sdlError)) == nullptr) return false;
    // The host's own handlers restore the terminal on SIGINT and SIGTERM; SDL keeps out of it.
    sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Only the display server that is named is tried (a Wayland probe without one complains on
    // standard error), unless SDL_VIDEODRIVER says otherwise.
    const HostSettings& settings = CurrentHostSettings();
    const bool hasX11 = EnvironmentNamed(settings.x11Display);
    const bool hasWayland = EnvironmentNamed(settings.waylandDisplay);
    if (!settings.sdlVideoDriver && hasX11 != hasWayland) {
        sdl->SetHint(SDL_HINT_VIDEODRIVER, hasX11 ? "x11" : "wayland");
    }
    if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    state.videoStarted = true;
    return true;
}

bool IsModifierOnly(SDL_Scancode code) {
    // Shift, Ctrl, Alt and the lock keys put nothing in a PC's keyboard buffer.
    return (code >= SDL_SCANCODE_LCTRL && code <= SDL_SCANCODE_RGUI) || code == SDL_SCANCODE_CAPSLOCK ||
           code == SDL_SCANCODE_NUMLOCKCLEAR || code == SDL_SCANCODE_SCROLLLOCK || code == SDL_SCANCODE_MODE;
}

void CloseWindow() {
    if (sdl != nullptr) DropStatusLine(*sdl, state.statusLine);
    if (state.texture != nullptr) sdl->DestroyTexture(state.texture);
    if (state.renderer != nullptr) sdl->DestroyRenderer(state.renderer);
    if (state.window != nullptr) sdl->DestroyWindow(state.window);
    state.texture = nullptr;
    state.renderer = nullptr;
    state.window = nullptr;
    state.textureWidth = 0;
    state.textureHeight = 0;
}

// Closing the window is a key press: it waits in the buffer like one, once however many close
// events the window system sends (a close of the last window comes as a window event and a quit).
void CloseCountsAsKey() {
    if (state.closed) return;
    state.closed = true;
    state.keyWaiting = true;
    NoteTypedKey("");  // no key's bytes: the close itself
}

// The bytes a terminal sends for the key pressed in the window, so that both speak alike: the
// escape sequences of the arrows and editing keys, the control codes of Esc, Tab, Enter and
// Backspace, and the character of a printable key (Shift giving the upper case of a letter).
std::string TerminalBytesOfKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_RIGHT: return "\x1b[C";
        case SDLK_LEFT: return "\x1b[D";
        case SDLK_UP: return "\x1b[A";
        case SDLK_DOWN: return "\x1b[B";
        case SDLK_HOME: return "\x1b[H";
        case SDLK_END: return "\x1b[F";
        case SDLK_PAGEUP: return "\x1b[5~";
        case SDLK_PAGEDOWN: return "\x1b[6~";
        case SDLK_ESCAPE: return "\x1b";
        case SDLK_TAB: return "\t";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "\r";
        case SDLK_BACKSPACE: return "\x7f";
        case SDLK_F1: return "\x1bOP";
        case SDLK_F5: return "\x1b[15~";
        case SDLK_F11: return "\x1b[23~";
        default: break;
    }
    if (key.sym >= 0x20 && key.sym < 0x7F) {
        char c = static_cast<char>(key.sym);
        if ((key.mod & KMOD_SHIFT) != 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return std::string(1, c);
    }
    return "\x1b[?" + std::to_string(key.sym) + "~";  // a key the browse has no use for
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

// A whole-number scale that keeps 4:3 needs room for every pixel's whole shape (mode 9's 320 x 200
// at 1600 x 1200 and up): in a smaller window the screen is fitted, and the title says so.
constexpr char kWholeFallbackNote[] = " (whole scale does not fit: fitted)";

std::string WindowTitle() {
    std::string title = state.caption.empty() ? "picvue" : "picvue: " + state.caption;
    if (state.wholeFallback) title += kWholeFallbackNote;
    return title;
}

// The window's first size: the largest whole multiple of the 800 x 600 frame that leaves a
// tenth of the desktop free, or the largest 4:3 frame in nine tenths of a small desktop.
void ChooseWindowSize(int& width, int& height) {
    SDL_Rect usable{0, 0, kFrameWidth, kFrameHeight};
    if (sdl->GetDisplayUsableBounds(0, &usable) != 0) {
        width = kFrameWidth;
        height = kFrameHeight;
        return;
    }
    const int roomWidth = usable.w * 9 / 10;
    const int roomHeight = usable.h * 9 / 10;
    int multiple = 1;
    while (kFrameWidth * (multiple + 1) <= roomWidth && kFrameHeight * (multiple + 1) <= roomHeight) ++multiple;
    if (kFrameWidth * multiple <= roomWidth && kFrameHeight * multiple <= roomHeight) {
        width = kFrameWidth * multiple;
        height = kFrameHeight * multiple;
        return;
    }
    const FitRect fit = FitFourByThree(roomWidth, roomHeight);
    width = fit.width > 0 ? fit.width : kFrameWidth;
    height = fit.height > 0 ? fit.height : kFrameHeight;
}

bool OpenWindow() {
    if (state.window != nullptr) return true;
    if (state.closed || !StartVideo()) return false;
    int width = kFrameWidth;
    int height = kFrameHeight;
    ChooseWindowSize(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    SDL_DisplayMode desktop;
    if (state.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the desktop's size from the start: without a window manager to resize it, a
        // full-screen window keeps the size it was made with.
        if (sdl->GetDesktopDisplayMode(0, &desktop) == 0) {
            width = desktop.w;
            height = desktop.h;
        }
    }
    state.window =
        sdl->CreateWindow(WindowTitle().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (state.window == nullptr) {
        std::fprintf(stderr, "%s: the window does not open: %s\n", HostProgramName(), sdl->GetError());
        return false;
    }
    sdl->SetWindowMinimumSize(state.window, 160, 120);
    sdl->SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // SDL's software renderer, drawing into the window's own surface (no accelerated renderer
    // under it): for a picture of at most 640 x 200 the first frame comes in 0.4 of the time the
    // accelerated renderer takes to load its GL libraries (bench/presenters/first_frame, Xvfb).
    sdl->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    state.renderer = sdl->CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
    if (state.renderer == nullptr) state.renderer = sdl->CreateRenderer(state.window, -1, 0);
    if (state.renderer == nullptr) {
        std::fprintf(stderr, "%s: the window cannot be drawn in: %s\n", HostProgramName(), sdl->GetError());
        CloseWindow();
        return false;
    }
    SDL_DisplayMode mode;
    const int display = sdl->GetWindowDisplayIndex(state.window);
    if (display >= 0 && sdl->GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        state.frameIntervalMs = 1000 / mode.refresh_rate;
    }
    state.stale = true;
    return true;
}

void Present(const AdapterFrame& frame) {
    if (state.window == nullptr || !frame.graphics) return;
    if (state.texture == nullptr || state.textureWidth != frame.width || state.textureHeight != frame.height) {
        if (state.texture != nullptr) sdl->DestroyTexture(state.texture);
        state.texture = sdl->CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           frame.width, frame.height);
        if (state.texture == nullptr) return;
        sdl->SetTextureScaleMode(state.texture, SDL_ScaleModeNearest);
        state.textureWidth = frame.width;
        state.textureHeight = frame.height;
    }
    state.pixels.resize(frame.colours.size());
    for (size_t i = 0; i < frame.colours.size(); ++i) state.pixels[i] = 0xFF000000u | frame.Rgb(frame.colours[i]);
    sdl->UpdateTexture(state.texture, nullptr, state.pixels.data(), frame.width * static_cast<int>(sizeof(uint32_t)));

    int outputWidth = 0;
    int outputHeight = 0;
    sdl->GetRendererOutputSize(state.renderer, &outputWidth, &outputHeight);
    const uint32_t border = frame.Rgb(frame.border);
    sdl->SetRenderDrawColor(state.renderer, border >> 16 & 0xFF, border >> 8 & 0xFF, border & 0xFF, 0xFF);
    sdl->RenderClear(state.renderer);
    // A caption (the browse's) takes a status line at the bottom, outside the emulated screen, so
    // that it shows full screen too.
    const int screenHeight = state.caption.empty() ? outputHeight : outputHeight - StatusLineHeight(outputHeight);
    const FitRect fit = state.wholeScale ? FitWholeScale(outputWidth, screenHeight, frame.width, frame.height)
                                         : FitFourByThree(outputWidth, screenHeight);
    const bool fallback = state.wholeScale && !WholeScaleFits(outputWidth, screenHeight, frame.width, frame.height);
    if (fallback != state.wholeFallback) {
        state.wholeFallback = fallback;
        sdl->SetWindowTitle(state.window, WindowTitle().c_str());
    }
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    sdl->RenderCopy(state.renderer, state.texture, nullptr, &target);
    if (!state.caption.empty())
        DrawStatusLine(*sdl, state.renderer, state.statusLine, state.caption, outputWidth, outputHeight);
    sdl->RenderPresent(state.renderer);
    state.shownChanges = frame.changes;
    state.stale = false;
}

bool NeedsPresent(const AdapterFrame& frame) {
    if (state.wholeScale != PresentWholeScale()) {
        state.wholeScale = PresentWholeScale();
        state.stale = true;
    }
    if (state.fullscreen != PresentFullscreen()) {
        state.fullscreen = PresentFullscreen();
        sdl->SetWindowFullscreen(state.window, state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        state.stale = true;
    }
    return state.stale || frame.changes != state.shownChanges;
}

bool Start(const char*) {
    // A fresh presenter: no window, no key waiting, not closed (the video system stays started).
    CloseWindow();
    const bool videoStarted = state.videoStarted;
    state = WindowState{};
    state.videoStarted = videoStarted;
    state.fullscreen = PresentFullscreen();
    state.wholeScale = PresentWholeScale();
    if (!StartVideo()) {
        std::fprintf(stderr, "%s: PICVUE_DISPLAY=window: the window's display does not start: %s\n", HostProgramName(),
                     sdl == nullptr ? sdlError.c_str() : sdl->GetError());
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
        Present(frame);
        return;
    }
    if (state.window == nullptr) return;
    PumpEvents();
    if (state.window != nullptr && NeedsPresent(frame)) Present(frame);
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

bool WindowDisplayReachable() {
    const HostSettings& settings = CurrentHostSettings();
    const bool named = EnvironmentNamed(settings.x11Display) || EnvironmentNamed(settings.waylandDisplay);
    return named && StartVideo();
}
