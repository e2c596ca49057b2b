// Episode 3's costs, headless, on the real content.
//   BM_Episode3Play: the walk-through of tests/plays/episode3.play (level select with chapter 3
//     open, the 29 views, the radio, the bomb, the roof, the closing comic and the rating scene)
//     at full speed: simulated frames, frames per second of simulated play, time of one run.
//   BM_RadioCloseUpFrame: one frame of the radio's close-up with a finger holding a knob (its
//     line sweeping, the knob turning, its lamp lit) while the other two knobs are judged, with
//     and without collecting the picture for drawing (RenderList::Collect).

#include <benchmark/benchmark.h>

#include "bench/PlayBench.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RenderList.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/store/PlayerPrefs.h"

namespace {

void BM_Episode3Play(benchmark::State& state) {
    bench_support::RunPlay(state, "episode3");
}
BENCHMARK(BM_Episode3Play)->Unit(benchmark::kMillisecond)->Iterations(5);

void Press(const char* name, bool down) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    engine::Camera* cam = engine::Camera::main();
    auto* sr = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sr || !cam) return;
    engine::Vec3 s = cam->WorldToScreenPoint(sr->bounds().center());
    engine::Input::QueuePointerMove({s.x, s.y});
    engine::Input::QueuePointerButton(down, {s.x, s.y});
}

void BM_RadioCloseUpFrame(benchmark::State& state) {
    engine::Runtime rt(bench_support::Options());
    engine::PlayerPrefs::SetInt("HeadphonesItemPart", 1);
    engine::PlayerPrefs::SetInt("MicroItemPart", 1);
    engine::PlayerPrefs::SetInt("BatteryItemPart", 1);
    rt.LoadScene("TableRadio");
    rt.Step();
    Press("TableRadioItem", true);
    rt.Step();
    Press("TableRadioItem", false);
    for (int i = 0; i < 30; ++i) rt.Step();
    Press("RadioButton2", true);  // held from here on: the line sweeps end to end
    const bool collect = state.range(0) != 0;
    for (auto _ : state) {
        rt.Step();
        if (collect) benchmark::DoNotOptimize(engine::RenderList::Collect());
    }
    state.SetLabel(collect ? "+ picture" : "logic");
}
BENCHMARK(BM_RadioCloseUpFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
