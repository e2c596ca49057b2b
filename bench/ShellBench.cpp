// The shell's scene change: from the main menu to the level select, on the real content.
//   BM_MenuToLevelSelect: the frame that requests "LevelSelect" (it is unloaded and built at the
//   end of that frame) plus the level select's first frame (its Start calls). Main-thread time;
//   the way back to the menu is not timed.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/backend/headless/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/store/PlayerPrefs.h"

namespace {

void BM_MenuToLevelSelect(benchmark::State& state) {
    auto data = std::filesystem::temp_directory_path() /
                ("cellbreak-shell-bench-" + std::to_string(::getpid()));
    engine::RuntimeOptions o;
    o.contentDir = CELLBREAK_CONTENT_DIR;
    o.dataDir = data.string();
    o.logToStderr = false;
    o.logToFile = false;
    {
        engine::Runtime rt(o);
        engine::PlayerPrefs::SetInt("FirstPlay", 1);
        engine::PlayerPrefs::SetInt("Language", 1);
        rt.LoadScene("MenuStart");
        for (int i = 0; i < 5; ++i) rt.Step();
        for (auto _ : state) {
            engine::SceneManager::LoadScene("LevelSelect");
            rt.Step();
            rt.Step();
            state.PauseTiming();
            if (rt.engine().activeSceneName() != "LevelSelect")
                state.SkipWithError("LevelSelect did not load");
            engine::SceneManager::LoadScene("MenuStart");
            rt.Step();
            rt.Step();
            state.ResumeTiming();
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MenuToLevelSelect)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
