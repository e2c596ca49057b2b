#pragma once
// The engine put together: content root, resources, scenes from JSON, the store in the data
// folder, web-request polling, logging with a capture. The executable, the tests and the
// benchmarks all boot through this one class, so they run the same engine.
//
//   engine::Runtime rt({.contentDir = "build/content", .dataDir = tmp});
//   rt.engine().LoadSceneImmediate("MenuStart");
//   rt.Step();                       // one frame of 1/fps seconds
//
// Only one Runtime (one Engine) exists at a time.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

class SceneLoader;
class Store;

struct RuntimeOptions {
    std::string contentDir;             // holds scenes/, prefabs/, resources/, settings.json
    std::string dataDir;                // saved state, log file, caches; "" = no persistence
    int width = 1280, height = 720;     // simulated (or initial window) screen size
    float dpi = 96;
    std::optional<Rect> safeAreaInsets; // left, bottom, right (width), top (height) in pixels
    int fps = 60;                       // simulated frame rate of Step()
    bool logToStderr = true;
    bool logToFile = true;              // <dataDir>/cellbreak.log
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return *_engine; }
    SceneLoader& loader() { return *_loader; }
    std::shared_ptr<SceneLoader> loaderPtr() { return _loader; }
    Store& store() { return *_store; }
    const std::shared_ptr<LogCapture>& capture() { return _capture; }
    const RuntimeOptions& options() const { return _options; }

    // One frame of 1/fps simulated seconds (or the given duration). Web requests in flight are
    // first given their clock hold in real time (WebRequests::Settle).
    void Step();
    void Step(double seconds);
    // Loads a scene now (outside a frame). False when it could not be loaded.
    bool LoadScene(const std::string& name);

private:
    RuntimeOptions _options;
    std::shared_ptr<LogCapture> _capture;
    std::shared_ptr<ILogSink> _stderr;
    std::shared_ptr<ILogSink> _file;
    std::unique_ptr<Store> _store;
    std::unique_ptr<Engine> _engine;
    std::shared_ptr<SceneLoader> _loader;
};

}  // namespace engine
