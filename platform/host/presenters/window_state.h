// window_state.h — what the window presenter keeps between calls: the window, its renderer and texture, the key buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/presenters/window_status_line.h"

struct SdlLibrary;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// How often frames go out when the display does not tell its refresh rate.
constexpr int kDefaultRefreshHz = 60;

// The window presenter's state: one window at a time.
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

// The one window presenter's state.
extern WindowState windowState;
// SDL, loaded when the window is first wanted (null until then, or when it could not be).
extern const SdlLibrary* windowSdl;
// Why SDL could not be loaded.
extern std::string windowSdlError;
