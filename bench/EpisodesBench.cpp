// The episodes' costs, headless, on the real content.
//   BM_Episode1Play, BM_Episode2Play, BM_Episode3Play: the whole walkthroughs
//     (tests/plays/episode1.play: New game, the eleven views, the comics; episode2.play: the level
//     select to the exit; episode3.play: the level select through the 29 views to the closing
//     comic and the rating scene) at full speed, interstitials closed as they come; report the
//     simulated frames, frames per second of simulated play and the total time of one run.
//   BM_EpisodeFrame/<view>: one frame of a view in its busiest state (the pin lock open with a
//     finger on a pin, the keypad panel open, the vent with its screws, the open inventory in the
//     cell; the security computer's screen with its ten buttons, the electric shield open with
//     the inventory out; the radio's close-up with a knob held, its line sweeping), with and
//     without collecting the picture for drawing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "ads/FullscreenAdWindows.h"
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
#include "game/rooms/HallwayElectricShieldNightController.h"
#include "game/rooms/SecurPCControll.h"

namespace {

namespace fs = std::filesystem;
namespace rooms = cellbreak::rooms;
using VantaSubmodules::VantaCommon::AdsService::FullscreenAdWindows;

engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.contentDir = CELLBREAK_CONTENT_DIR;
    o.logToStderr = false;
    o.logToFile = false;
    return o;
}

std::string PlayFile(const char* name) {
    // bench/EpisodesBench.cpp -> tests/plays/<name>.play
    return (fs::path(__FILE__).parent_path().parent_path() / "tests" / "plays" /
            (std::string(name) + ".play"))
        .string();
}

engine::ScriptHooks Hooks(engine::Runtime& rt, long long& frames) {
    engine::ScriptHooks hooks;
    hooks.step = [&rt, &frames] {
        rt.Step();
        ++frames;
    };
    hooks.uiRect = [](engine::GameObject* obj) -> std::optional<engine::Rect> {
        if (auto* r = obj->GetComponent<engine::RectTransform>()) return r->ScreenRect();
        return std::nullopt;
    };
    hooks.text = [](engine::GameObject* obj) -> std::optional<std::string> {
        if (auto* t = obj->GetComponentInChildren<engine::Text>(true)) return t->text;
        return std::nullopt;
    };
    hooks.adClose = FullscreenAdWindows::MakeAdCloseHook([&rt, &frames] {
        rt.Step();
        ++frames;
    });
    return hooks;
}

void RunPlay(benchmark::State& state, const char* play) {
    engine::Application::info().systemLanguage = engine::SystemLanguage::English;
    long long frames = 0;
    int status = 0;
    for (auto _ : state) {
        engine::Runtime rt(Options());
        rt.LoadScene("Start");  // as the executable starts
        engine::ScriptDriver driver(Hooks(rt, frames), rt.capture(), 60);
        status = driver.RunFile(PlayFile(play));
        if (status != 0) {
            state.SkipWithError(("the play failed: " + driver.lastMessage()).c_str());
            break;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames) / (runs > 0 ? runs : 1));
    state.counters["simulated_fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["simulated_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0 / (runs > 0 ? runs : 1));
}
void BM_Episode1Play(benchmark::State& state) {
    RunPlay(state, "episode1");
}
void BM_Episode2Play(benchmark::State& state) {
    RunPlay(state, "episode2");
}
BENCHMARK(BM_Episode1Play)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_Episode3Play(benchmark::State& state) {
    RunPlay(state, "episode3");
}
BENCHMARK(BM_Episode2Play)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Episode3Play)->Unit(benchmark::kMillisecond)->Iterations(5);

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
                              "PrisonLock",  "SecurPC",           "HallwayElectricShieldNight",
                              "TableRadio"};

// Puts view `index` of kViews into its busiest state.
void Prepare(engine::Runtime& rt, int index) {
    using engine::PlayerPrefs;
    PlayerPrefs::SetInt("Hands", 1);
    PlayerPrefs::SetInt("Item1Picked", 1);
    PlayerPrefs::SetInt("Item2Picked", 1);
    PlayerPrefs::SetInt("Item3Picked", 1);
    PlayerPrefs::SetInt("EP2Item1Picked", 1);
    PlayerPrefs::SetInt("Photo1", 1);
    PlayerPrefs::SetInt("Photo2", 1);
    PlayerPrefs::SetInt("HeadphonesItemPart", 1);
    PlayerPrefs::SetInt("MicroItemPart", 1);
    PlayerPrefs::SetInt("BatteryItemPart", 1);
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
        case 4:  // the computer's screen up with its ten buttons and the countdown running
            HoldOn("ScreenInput");
            rt.Step();
            engine::Input::QueuePointerButton(false, {0, 0});
            for (int i = 0; i < 25; ++i) rt.Step();
            // keep the countdown running for the whole measurement
            engine::GameObject::Find("SecurPCController")
                ->GetComponent<rooms::SecurPCControll>()
                ->Timer = 1e9f;
            break;
        case 5:  // the shield open, its switches shown, the inventory out beside it
            engine::GameObject::Find("HallwayElectricShieldNightController")
                ->GetComponent<rooms::HallwayElectricShieldNightController>()
                ->Show();
            rt.Step();
            [[fallthrough]];
        case 2:  // the open inventory beside the four screws
        case 3:  // the open inventory in the cell
            HoldOn("Inventory");
            rt.Step();
            engine::Input::QueuePointerButton(false, {0, 0});
            break;
        case 6:  // the radio's close-up open, a finger holding the second knob: its line sweeps
            HoldOn("TableRadioItem");
            rt.Step();
            engine::Input::QueuePointerButton(false, {0, 0});
            rt.Step();
            HoldOn("RadioButton2");
            break;
        default:
            break;
    }
    for (int i = 0; i < 60; ++i) rt.Step();  // one second: tweens settled, remarks shown
}

void BM_EpisodeFrame(benchmark::State& state) {
    engine::Runtime rt(Options());
    Prepare(rt, static_cast<int>(state.range(0)));
    const bool collect = state.range(1) != 0;
    for (auto _ : state) {
        rt.Step();
        if (collect) benchmark::DoNotOptimize(engine::RenderList::Collect());
    }
    state.SetLabel(std::string(kViews[state.range(0)]) + (collect ? " + picture" : ""));
}
BENCHMARK(BM_EpisodeFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
