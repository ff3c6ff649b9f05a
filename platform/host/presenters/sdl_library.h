// sdl_library.h — SDL2 loaded at run time, the first time the window is wanted, so that no other run pays for it.
#pragma once

#include <SDL.h>

#include <string>

// The SDL functions the window presenter calls, taken from the library once it is loaded.
struct SdlLibrary {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_GetError) GetError;
    decltype(&SDL_PollEvent) PollEvent;
    decltype(&SDL_WaitEventTimeout) WaitEventTimeout;
    decltype(&SDL_GetDisplayUsableBounds) GetDisplayUsableBounds;
    decltype(&SDL_GetDesktopDisplayMode) GetDesktopDisplayMode;
    decltype(&SDL_GetCurrentDisplayMode) GetCurrentDisplayMode;
    decltype(&SDL_CreateWindow) CreateWindow;
    decltype(&SDL_DestroyWindow) DestroyWindow;
    decltype(&SDL_SetWindowMinimumSize) SetWindowMinimumSize;
    decltype(&SDL_SetWindowTitle) SetWindowTitle;
    decltype(&SDL_SetWindowFullscreen) SetWindowFullscreen;
    decltype(&SDL_GetWindowDisplayIndex) GetWindowDisplayIndex;
    decltype(&SDL_CreateRenderer) CreateRenderer;
    decltype(&SDL_DestroyRenderer) DestroyRenderer;
    decltype(&SDL_GetRendererOutputSize) GetRendererOutputSize;
    decltype(&SDL_SetRenderDrawColor) SetRenderDrawColor;
    decltype(&SDL_RenderClear) RenderClear;
    decltype(&SDL_RenderFillRect) RenderFillRect;
    decltype(&SDL_RenderCopy) RenderCopy;
    decltype(&SDL_RenderPresent) RenderPresent;
    decltype(&SDL_CreateTexture) CreateTexture;
    decltype(&SDL_DestroyTexture) DestroyTexture;
    decltype(&SDL_SetTextureScaleMode) SetTextureScaleMode;
    decltype(&SDL_UpdateTexture) UpdateTexture;
};

// Loads SDL2 (libSDL2-2.0.so.0) and its functions the first time; later calls give the same. When
// it cannot be loaded: nullptr, with the reason in `error`.
const SdlLibrary* LoadSdlLibrary(std::string& error);
