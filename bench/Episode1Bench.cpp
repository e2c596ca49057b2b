// Episode 1's costs, headless, on the real content.
//   BM_Episode1Play: the whole walkthrough (tests/plays/episode1.play: New game, the eleven views,
//     the comics, interstitials closed as they come) at full speed; reports the simulated frames,
//     frames per second of simulated play and the total time of one run.
//   BM_Episode1Frame/<view>: one frame of a view in its busiest state (the pin lock open with a
//     finger on a pin, the keypad panel open, the vent with its screws, the open inventory in the
//     cell), with and without collecting the picture for drawing (RenderList::Collect).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/PlayBench.h"
#include "engine/backend/headless/Runtime.h"
#include "engine/backend/headless/ScriptDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/RenderList.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rooms/GratingLockController.h"

namespace {

namespace rooms = cellbreak::rooms;

using bench_support::Options;

void BM_Episode1Play(benchmark::State& state) {
    bench_support::RunPlay(state, "episode1");
}
BENCHMARK(BM_Episode1Play)->Unit(benchmark::kMillisecond)->Iterations(5);

// Presses (and keeps holding) the primary button on the centre of an object's sprite.
void HoldOn(const char* name) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    engine::Camera* cam = engine::Camera::main();
    auto* sr = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sr || !cam) return;
    engine::Vec3 s = cam->WorldToScreenPoint(sr->bounds().center());
    engine::Input::QueuePointerMove({s.x, s.y});
    engine::Input::QueuePointerButton(true, {s.x, s.y});
}

const char* const kViews[] = {"GratingLock", "HallwaySecureLock", "EscapeRoomVentilation",
                              "PrisonLock"};

// Puts view `index` of kViews into its busiest state.
void Prepare(engine::Runtime& rt, int index) {
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt("Hands", 1);
    PlayerPrefs::SetInt("Item1Picked", 1);
    PlayerPrefs::SetInt("Item2Picked", 1);
    PlayerPrefs::SetInt("Item3Picked", 1);
    rt.LoadScene(kViews[index]);
    rt.Step();
    switch (index) {
        case 0:  // the pin lock open, a finger resting on the middle pin (it rises, slips, falls)
            engine::GameObject::Find("GratingLockController")
                ->GetComponent<rooms::GratingLockController>()
                ->OnButtons();
            rt.Step();
            HoldOn("Key2");
            break;
        case 1:  // the keypad panel open over the view
            HoldOn("CodeItem");
            rt.Step();
            engine::Input::QueuePointerButton(false, {0, 0});
            break;
        case 2:  // the open inventory beside the four screws
        case 3:  // the open inventory in the cell
            HoldOn("Inventory");
            rt.Step();
            engine::Input::QueuePointerButton(false, {0, 0});
            break;
        default:
            break;
    }
    for (int i = 0; i < 60; ++i) rt.Step();  // one second: tweens settled, remarks shown
}

void BM_Episode1Frame(benchmark::State& state) {
    engine::Runtime rt(Options());
    Prepare(rt, static_cast<int>(state.range(0)));
    const bool collect = state.range(1) != 0;
    for (auto _ : state) {
        rt.Step();
        if (collect) benchmark::DoNotOptimize(engine::RenderList::Collect());
    }
    state.SetLabel(std::string(kViews[state.range(0)]) + (collect ? " + picture" : ""));
}
BENCHMARK(BM_Episode1Frame)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
