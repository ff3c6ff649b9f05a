// window_frame.cpp — one frame of the emulated screen drawn into the window, fitted, on the border colour.
#include "platform/host/presenters/window_frame.h"

#include "platform/host/presenters/display_fit.h"
#include "platform/host/presenters/present.h"
#include "platform/host/presenters/sdl_library.h"
#include "platform/host/presenters/window_lifecycle.h"
#include "platform/host/presenters/window_state.h"
#include "platform/host/presenters/window_status_line.h"

namespace {
WindowState& state = windowState;
}  // namespace

void DrawWindowFrame(const AdapterFrame& frame) {
    if (state.window == nullptr || !frame.graphics) return;
    if (state.texture == nullptr || state.textureWidth != frame.width || state.textureHeight != frame.height) {
        if (state.texture != nullptr) windowSdl->DestroyTexture(state.texture);
        state.texture = windowSdl->CreateTexture(state.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                                 frame.width, frame.height);
        if (state.texture == nullptr) return;
        windowSdl->SetTextureScaleMode(state.texture, SDL_ScaleModeNearest);
        state.textureWidth = frame.width;
        state.textureHeight = frame.height;
    }
    state.pixels.resize(frame.colours.size());
    for (size_t i = 0; i < frame.colours.size(); ++i) state.pixels[i] = 0xFF000000u | frame.Rgb(frame.colours[i]);
    windowSdl->UpdateTexture(state.texture, nullptr, state.pixels.data(),
                             frame.width * static_cast<int>(sizeof(uint32_t)));

    int outputWidth = 0;
    int outputHeight = 0;
    windowSdl->GetRendererOutputSize(state.renderer, &outputWidth, &outputHeight);
    const uint32_t border = frame.Rgb(frame.border);
    windowSdl->SetRenderDrawColor(state.renderer, border >> 16 & 0xFF, border >> 8 & 0xFF, border & 0xFF, 0xFF);
    windowSdl->RenderClear(state.renderer);
    // A caption (the browse's) takes a status line at the bottom, outside the emulated screen, so
    // that it shows full screen too.
    const int screenHeight = state.caption.empty() ? outputHeight : outputHeight - StatusLineHeight(outputHeight);
    const FitRect fit = state.wholeScale ? FitWholeScale(outputWidth, screenHeight, frame.width, frame.height)
                                         : FitFourByThree(outputWidth, screenHeight);
    const bool fallback = state.wholeScale && !WholeScaleFits(outputWidth, screenHeight, frame.width, frame.height);
    if (fallback != state.wholeFallback) {
        state.wholeFallback = fallback;
        windowSdl->SetWindowTitle(state.window, WindowTitle().c_str());
    }
    const SDL_Rect target{fit.x, fit.y, fit.width, fit.height};
    windowSdl->RenderCopy(state.renderer, state.texture, nullptr, &target);
    if (!state.caption.empty())
        DrawStatusLine(*windowSdl, state.renderer, state.statusLine, state.caption, outputWidth, outputHeight);
    windowSdl->RenderPresent(state.renderer);
    state.shownChanges = frame.changes;
    state.stale = false;
}

bool WindowNeedsDrawing(const AdapterFrame& frame) {
    if (state.wholeScale != PresentWholeScale()) {
        state.wholeScale = PresentWholeScale();
        state.stale = true;
    }
    if (state.fullscreen != PresentFullscreen()) {
        state.fullscreen = PresentFullscreen();
        windowSdl->SetWindowFullscreen(state.window, state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        state.stale = true;
    }
    return state.stale || frame.changes != state.shownChanges;
}
