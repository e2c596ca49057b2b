// Feeds arbitrary bytes to the scene loader as a scene document: parse, then instantiate into a
// live engine and run a frame. Anything but a clean error is a finding.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/resources/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Resources::SetRoot("/nonexistent-fuzz-root");
        return true;
    }();
    (void)once;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto doc = engine::SceneLoader::ParseJson(text, "fuzz.json");
    if (!doc) return 0;
    engine::Engine e;
    engine::SceneLoader loader("/nonexistent-fuzz-root");
    loader.InstantiateDocument(*doc, "fuzz.json");
    e.Frame(1.0 / 60);
    return 0;
}
