// Engine frame and scene-load costs.
//   BM_Frame500Components: one frame of 500 components that each read two keys and test a tap.
//   BM_ParseScene200 / BM_LoadScene200: reading and parsing a 200-object scene file, and loading
//   and instantiating it (the second includes the first).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/headless/Runtime.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Taps.h"
#include "engine/store/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The per-object load of the frame benchmark. The benchmarks queue no input, so the cost measured
// is that of polling, not of reacting to a tap.
struct PollingView : Component {
    int hits = 0;
    void Update() override {
        int a = PlayerPrefs::GetInt("Item3Picked");
        int b = PlayerPrefs::GetInt("GratingLock");
        if (Taps::IsTapped(&gameObject())) hits += a + b + 1;
    }
};
// The name must match the component type that MakeContent writes into the scene.
const Register<PollingView> kPollingView("BenchPollingView");

// Writes a scene of one camera and the given number of objects, and returns its content folder,
// which the caller removes. The process id keeps parallel runs apart, but calls within one process
// share the folder and overwrite Bench.json.
std::string MakeContent(int objects) {
    fs::path dir = fs::temp_directory_path() / ("cellbreak-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "resources");
    std::ofstream out(dir / "scenes" / "Bench.json");
    out << R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";
    for (int i = 0; i < objects; ++i) {
        // Lays the objects out on 20 columns (x -10 to 9) and 10 rows (y -5 to 4), so places
        // repeat after 200. Object 437 lands at (7, -4) with order 3, on top of object 37 and 237.
        out << ",\n{\"name\": \"Obj" << i << "\", \"position\": [" << (i % 20) - 10 << ", " << (i / 20) % 10 - 5
            << ", 0], \"sprite\": {\"size\": [0.5, 0.5], \"color\": \"#2E8B87\", \"order\": " << i % 7
            << "}, \"collider\": true, \"components\": [{\"type\": \"BenchPollingView\"}]}";
    }
    out << "]}";
    return dir.string();
}

// Logging is off so that its writes don't count in the timings.
RuntimeOptions Options(const std::string& content) {
    RuntimeOptions o;
    o.contentDir = content;
    o.logToStderr = false;
    o.logToFile = false;
    return o;
}

void BM_Frame500Components(benchmark::State& state) {
    std::string content = MakeContent(500);
    Runtime rt(Options(content));
    PlayerPrefs::SetInt("Item3Picked", 1);
    PlayerPrefs::SetInt("GratingLock", 1);
    rt.LoadScene("Bench");
    // One untimed frame first, so that work done only on the first frame after loading stays out
    // of the measurement.
    rt.Step();
    for (auto _ : state) rt.Step();
    fs::remove_all(content);
}
BENCHMARK(BM_Frame500Components)->Unit(benchmark::kMicrosecond);

// Needs no Runtime: only the file read and the JSON parse are timed.
void BM_ParseScene200(benchmark::State& state) {
    std::string content = MakeContent(200);
    for (auto _ : state) {
        auto doc = SceneLoader::ReadJsonFile(content + "/scenes/Bench.json");
        // Keeps the compiler from dropping a document that nothing reads.
        benchmark::DoNotOptimize(doc);
    }
    fs::remove_all(content);
}
BENCHMARK(BM_ParseScene200)->Unit(benchmark::kMicrosecond);

// The Runtime is built once, outside the timed loop. Since the scene has the same 200 objects as
// in BM_ParseScene200, the difference between the two results is roughly the cost of unloading and
// instantiating.
void BM_LoadScene200(benchmark::State& state) {
    std::string content = MakeContent(200);
    Runtime rt(Options(content));
    for (auto _ : state) {
        rt.LoadScene("Bench");  // unloads the previous copy, reads, parses and instantiates
    }
    fs::remove_all(content);
}
BENCHMARK(BM_LoadScene200)->Unit(benchmark::kMicrosecond);

}  // namespace
