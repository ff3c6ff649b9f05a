// first_frame.cpp — a window's first frame of a 320 x 200 picture with one SDL renderer, then the end: timed whole by run-start-bench to choose the window's renderer.
//
// Usage: first_frame software|accelerated   (DISPLAY names the X server, Xvfb for the bench)
// It makes a window and the renderer asked for, streams one 320 x 200 texture, presents it and
// ends; the process's wall time from start to exit is the time to the first frame, SDL's start-up
// and the renderer's libraries included.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2 || (std::strcmp(argv[1], "software") != 0 && std::strcmp(argv[1], "accelerated") != 0)) {
        std::fprintf(stderr, "usage: first_frame software|accelerated\n");
        return 2;
    }
    const bool software = std::strcmp(argv[1], "software") == 0;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The software renderer draws into the window's surface; without this SDL may put that
    // surface on an accelerated renderer of its own, GL libraries and all.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "first_frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("first frame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, 0);
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
                          : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "first_frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 200);
    std::vector<Uint32> pixels(320 * 200);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | static_cast<Uint32>(i * 2654435761u >> 8);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), 320 * 4);
    SDL_RenderClear(renderer);
    const SDL_Rect target{0, 0, 800, 600};
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::printf("%s\n", info.name);
    return 0;
}
