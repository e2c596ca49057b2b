// Picture decoding: the two largest kinds of the game's pictures (an RGB menu background and
// an RGB room background) read by each reader behind PngRows::Load, at their own size and
// scaled to a 1280x720 window's background.
//   BM_DecodeDirect / BM_DecodeLibpng: arg 0 MenuBackground (1600x720), 1 Hallway (1530x1020);
//   the Scaled variants read the same files area-averaged to 1280x576 and 1080x720.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/backend/sdl/PngRows.h"

using namespace engine::sdl;

namespace {

struct Picture {
    const char* file;
    int scaledWidth, scaledHeight;
};
const Picture kPictures[] = {
    {"/resources/Shell/MenuBackground.png", 1280, 576},
    {"/resources/Chapter1/Backgrounds/Hallway.png", 1080, 720},
};

template <bool kDirect, bool kScaled>
void BM_Decode(benchmark::State& state) {
    const Picture& p = kPictures[state.range(0)];
    const std::string file = std::string(CELLBREAK_CONTENT_DIR) + p.file;
    const int w = kScaled ? p.scaledWidth : 0, h = kScaled ? p.scaledHeight : 0;
    for (auto _ : state) {
        PngRows::Read r;
        if (kDirect) {
            std::optional<PngRows::Read> d = PngRows::LoadDirect(file, w, h);
            if (!d) {
                state.SkipWithError("the direct reader left the file to libpng");
                break;
            }
            r = *d;
        } else {
            r = PngRows::LoadWithLibpng(file, w, h);
        }
        if (!r.surface) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        SDL_FreeSurface(r.surface);
    }
    state.SetLabel(p.file);
}

void BM_DecodeDirect(benchmark::State& s) { BM_Decode<true, false>(s); }
void BM_DecodeLibpng(benchmark::State& s) { BM_Decode<false, false>(s); }
void BM_DecodeDirectScaled(benchmark::State& s) { BM_Decode<true, true>(s); }
void BM_DecodeLibpngScaled(benchmark::State& s) { BM_Decode<false, true>(s); }

}  // namespace

BENCHMARK(BM_DecodeDirect)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLibpng)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeDirectScaled)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeLibpngScaled)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
