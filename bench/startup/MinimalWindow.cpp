// The smallest SDL2 program that does what the game's start does on screen: opens a 1280x720
// window titled "Cellbreak", clears it and presents one frame. It prints "first-frame <ns>"
// (CLOCK_MONOTONIC) after that present, then idles at 60 Hz until its window is closed, so
// the measurement can read its memory and CPU beside the game's. SDL_RENDER_DRIVER chooses
// the renderer as for the game.

#include <SDL2/SDL.h>

#include <cstdio>
#include <ctime>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "startup_minimal: %s\n", SDL_GetError());
        return 2;
    }
    SDL_Window* window =
        SDL_CreateWindow("Cellbreak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "startup_minimal: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetRenderDrawColor(renderer, 0x1B, 0x23, 0x26, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("first-frame %lld\n",
                static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec);
    std::fflush(stdout);
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_Delay(16);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
