// window_lifecycle.cpp — the window's video system, its opening at a fitting size and its closing.
#include "platform/host/presenters/window_lifecycle.h"

#include <cstdio>
#include <string>

#include "platform/host/host_failure.h"
#include "platform/host/host_settings.h"
#include "platform/host/presenters/display_fit.h"
#include "platform/host/presenters/presenter_window.h"
#include "platform/host/presenters/sdl_library.h"
#include "platform/host/presenters/window_state.h"

WindowState windowState;
const SdlLibrary* windowSdl = nullptr;
std::string windowSdlError;

namespace {

// A monitor's frame at the size the window opens with, when the desktop has room for it.
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

WindowState& state = windowState;
const SdlLibrary*& sdl = windowSdl;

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

}  // namespace

bool StartWindowVideo() {
    if (state.videoStarted) return true;
    if (sdl == nullptr && (sdl = LoadSdlLibrary(windowSdlError)) == nullptr) return false;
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

// A whole-number scale that keeps 4:3 needs room for every pixel's whole shape (mode 9's 320 x 200
// at 1600 x 1200 and up): in a smaller window the screen is fitted, and the title says so.
constexpr char kWholeFallbackNote[] = " (whole scale does not fit: fitted)";

std::string WindowTitle() {
    std::string title = state.caption.empty() ? "picvue" : "picvue: " + state.caption;
    if (state.wholeFallback) title += kWholeFallbackNote;
    return title;
}

bool OpenWindow() {
    if (state.window != nullptr) return true;
    if (state.closed || !StartWindowVideo()) return false;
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

bool WindowDisplayReachable() {
    const HostSettings& settings = CurrentHostSettings();
    const bool named = EnvironmentNamed(settings.x11Display) || EnvironmentNamed(settings.waylandDisplay);
    return named && StartWindowVideo();
}
