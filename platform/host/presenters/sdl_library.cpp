// sdl_library.cpp — dlopen of SDL2 and dlsym of each function the window uses, once.
#include "platform/host/presenters/sdl_library.h"

#include "platform/host/shared_library.h"

namespace {

template <typename Function>
bool Take(void* handle, const char* name, Function& function, std::string& error) {
    return TakeSymbol(handle, "SDL2", name, function, error);
}

bool TakeAll(void* handle, SdlLibrary& l, std::string& e) {
    return Take(handle, "SDL_SetHint", l.SetHint, e) && Take(handle, "SDL_InitSubSystem", l.InitSubSystem, e) &&
           Take(handle, "SDL_GetError", l.GetError, e) && Take(handle, "SDL_PollEvent", l.PollEvent, e) &&
           Take(handle, "SDL_WaitEventTimeout", l.WaitEventTimeout, e) &&
           Take(handle, "SDL_GetDisplayUsableBounds", l.GetDisplayUsableBounds, e) &&
           Take(handle, "SDL_GetDesktopDisplayMode", l.GetDesktopDisplayMode, e) &&
           Take(handle, "SDL_GetCurrentDisplayMode", l.GetCurrentDisplayMode, e) &&
           Take(handle, "SDL_CreateWindow", l.CreateWindow, e) &&
           Take(handle, "SDL_DestroyWindow", l.DestroyWindow, e) &&
           Take(handle, "SDL_SetWindowMinimumSize", l.SetWindowMinimumSize, e) &&
           Take(handle, "SDL_SetWindowTitle", l.SetWindowTitle, e) &&
           Take(handle, "SDL_SetWindowFullscreen", l.SetWindowFullscreen, e) &&
           Take(handle, "SDL_RenderFillRect", l.RenderFillRect, e) &&
           Take(handle, "SDL_GetWindowDisplayIndex", l.GetWindowDisplayIndex, e) &&
           Take(handle, "SDL_CreateRenderer", l.CreateRenderer, e) &&
           Take(handle, "SDL_DestroyRenderer", l.DestroyRenderer, e) &&
           Take(handle, "SDL_GetRendererOutputSize", l.GetRendererOutputSize, e) &&
           Take(handle, "SDL_SetRenderDrawColor", l.SetRenderDrawColor, e) &&
           Take(handle, "SDL_RenderClear", l.RenderClear, e) && Take(handle, "SDL_RenderCopy", l.RenderCopy, e) &&
           Take(handle, "SDL_RenderPresent", l.RenderPresent, e) &&
           Take(handle, "SDL_CreateTexture", l.CreateTexture, e) &&
           Take(handle, "SDL_DestroyTexture", l.DestroyTexture, e) &&
           Take(handle, "SDL_SetTextureScaleMode", l.SetTextureScaleMode, e) &&
           Take(handle, "SDL_UpdateTexture", l.UpdateTexture, e);
}

}  // namespace

const SdlLibrary* LoadSdlLibrary(std::string& error) {
    // RTLD_GLOBAL: SDL's own video back ends find it when they are loaded in turn.
    return LoadSharedLibraryOnce<SdlLibrary>("libSDL2-2.0.so.0", "SDL2", true, TakeAll, error);
}
