#pragma once
// What the whole-play benchmarks share: a headless runtime on the real content and the script
// driver's hooks with a frame counter, so a play from tests/plays/ runs at full speed and says
// how many frames it simulated.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ads/FullscreenAdWindows.h"
#include "engine/backend/headless/Runtime.h"
#include "engine/backend/headless/ScriptDriver.h"
#include "engine/core/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bench_support {

inline engine::RuntimeOptions Options() {
    engine::RuntimeOptions o;
    o.contentDir = CELLBREAK_CONTENT_DIR;
    o.logToStderr = false;
    o.logToFile = false;
    return o;
}

// tests/plays/<name>.play beside the bench folder.
inline std::string PlayFile(const std::string& name) {
    namespace fs = std::filesystem;
    return (fs::path(__FILE__).parent_path().parent_path() / "tests" / "plays" / (name + ".play"))
        .string();
}

// The executable's hooks; every simulated frame adds one to `frames`.
inline engine::ScriptHooks Hooks(engine::Runtime& rt, long long& frames) {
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
    hooks.adClose = VantaSubmodules::VantaCommon::AdsService::FullscreenAdWindows::MakeAdCloseHook(
        [&rt, &frames] {
            rt.Step();
            ++frames;
        });
    return hooks;
}

// Runs tests/plays/<name>.play from the start scene once per iteration (English device) and
// reports the simulated frames per run, frames per second of simulated play and simulated seconds.
inline void RunPlay(benchmark::State& state, const std::string& name) {
    engine::Application::info().systemLanguage = engine::SystemLanguage::English;
    long long frames = 0;
    for (auto _ : state) {
        engine::Runtime rt(Options());
        rt.LoadScene("Start");  // as the executable starts
        engine::ScriptDriver driver(Hooks(rt, frames), rt.capture(), 60);
        if (driver.RunFile(PlayFile(name)) != 0) {
            state.SkipWithError(("the play failed: " + driver.lastMessage()).c_str());
            break;
        }
    }
    const double runs = state.iterations() > 0 ? static_cast<double>(state.iterations()) : 1;
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / runs);
    state.counters["simulated_fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["simulated_s"] = benchmark::Counter(static_cast<double>(frames) / 60.0 / runs);
}

}  // namespace bench_support
