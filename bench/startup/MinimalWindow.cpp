// The smallest SDL2 program that does what the game's start does on screen: opens a 1280x720
// window titled "Cellbreak", clears it and presents one frame. It prints "first-frame <ns>"
// (CLOCK_MONOTONIC) after that present, then idles at 60 Hz until its window is closed, so
// the measurement can read its memory and CPU beside the game's. SDL_RENDER_DRIVER chooses
// the renderer as for the game.
//
//   startup_minimal [--window WxH] [--redraw N]
//
// --redraw N clears and presents N more frames, prints "redraw-ms <median ms>" and
// "peak-rss <kB>" (its peak resident set, which holds the window's buffers at that size) and
// exits: the cost of a frame that draws nothing and the memory of a window that shows one,
// beside which measure.sh puts the game's redraws and its peak in a walk at the same size.
// CELLBREAK_STARTUP_TRACE=FILE writes the same phase marks as the game's (main, sdl-video,
// window, renderer, first-frame), one "mark <name> <ns>" line each.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

long long Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

struct Mark {
    const char* name;
    long long ns;
};
Mark marks[8];
int markCount = 0;

void MarkPhase(const char* name) {
    if (markCount < 8) marks[markCount++] = {name, Now()};
}

long long PeakResidentKb() {
    long long kb = -1;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %lld", &kb) == 1) break;
        std::fclose(f);
    }
    return kb;
}

void WriteMarks() {
    const char* file = std::getenv("CELLBREAK_STARTUP_TRACE");
    if (!file || !*file) return;
    if (std::FILE* out = std::fopen(file, "w")) {
        for (int i = 0; i < markCount; ++i) std::fprintf(out, "mark %s %lld\n", marks[i].name, marks[i].ns);
        std::fclose(out);
    }
}

}  // namespace

int main(int argc, char** argv) {
    MarkPhase("main");
    int width = 1280, height = 720, redraws = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--window") == 0) {
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        } else if (std::strcmp(argv[i], "--redraw") == 0) {
            redraws = std::atoi(argv[++i]);
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "startup_minimal: %s\n", SDL_GetError());
        return 2;
    }
    MarkPhase("sdl-video");
    SDL_Window* window =
        SDL_CreateWindow("Cellbreak", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    MarkPhase("window");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    MarkPhase("renderer");
    if (!renderer) {
        std::fprintf(stderr, "startup_minimal: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetRenderDrawColor(renderer, 0x1B, 0x23, 0x26, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    MarkPhase("first-frame");
    WriteMarks();
    std::printf("first-frame %lld\n", Now());
    std::fflush(stdout);
    if (redraws > 0) {
        std::vector<double> ms;
        for (int i = 0; i < redraws; ++i) {
            Uint64 t0 = SDL_GetPerformanceCounter();
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            ms.push_back(static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000 /
                         static_cast<double>(SDL_GetPerformanceFrequency()));
        }
        std::sort(ms.begin(), ms.end());
        std::printf("redraw-ms %.3f\npeak-rss %lld\n", ms[ms.size() / 2], PeakResidentKb());
        std::fflush(stdout);
    }
    for (bool running = redraws == 0; running;) {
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
