/*
 * Assembles an engine run that moves only when Step is called. Log sinks come first so that later
 * setup can be logged, then the store, screen and resource root, and last the engine with its
 * scene loader and hooks. Each Step settles web requests and runs one engine frame, whose hooks
 * poll those requests and flush changed preferences. Much of what is set here is process-wide, and
 * the destructor detaches the store and sinks again.
 */
#include "engine/backend/headless/Runtime.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Screen.h"
#include "engine/net/WebRequest.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Store.h"

namespace engine {
namespace fs = std::filesystem;

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)) {
    _capture = std::make_shared<LogCapture>();
    Log::AddSink(_capture);
    if (_options.logToStderr) {
        _stderr = std::make_shared<StderrLogSink>();
        Log::AddSink(_stderr);
    }
    std::error_code ec;
    if (!_options.dataDir.empty()) {
        fs::create_directories(fs::u8path(_options.dataDir), ec);
        if (ec) Log::Error("Runtime: cannot create the data folder " + _options.dataDir + ": " + ec.message());
        if (_options.logToFile) {
            auto file = std::make_shared<FileLogSink>(_options.dataDir + "/cellbreak.log");
            if (file->IsOpen()) {
                _file = file;
                Log::AddSink(_file);
            }
        }
    }
    _store = std::make_unique<Store>(_options.dataDir.empty() ? std::string(":memory:")
                                                              : _options.dataDir + "/prefs.db");
    PlayerPrefs::SetCurrent(_store.get());

    Screen::SetSize(_options.width, _options.height);
    Screen::SetDpi(_options.dpi);
    if (_options.safeAreaInsets) {
        const Rect& r = *_options.safeAreaInsets;
        Screen::SetSafeAreaInsets(r.x, r.y, r.width, r.height);
    } else {
        // The screen outlives a Runtime, so insets from an earlier one have to be cleared.
        Screen::ClearSafeArea();
    }

    // A path set beforehand wins over the data folder.
    if (Application::info().persistentDataPath.empty()) Application::info().persistentDataPath = _options.dataDir;
    Resources::SetRoot(_options.contentDir + "/resources");
    _engine = std::make_unique<Engine>();
    _loader = std::make_shared<SceneLoader>(_options.contentDir);
    _engine->SetSceneProvider(_loader);
    _engine->AddPreUpdateHook([] { WebRequests::Poll(); });
    // The hooks keep this raw pointer, so the store must outlive the engine.
    Store* store = _store.get();
    _engine->AddEndOfFrameHook([store] {
        if (store->HasPendingChanges()) store->Flush();
    });
    _engine->AddSuspendHook([store] { store->Flush(); });
}

Runtime::~Runtime() {
    _store->Flush();
    // The engine goes while the store its hooks point to still exists, and PlayerPrefs is detached
    // before that store is freed. The sinks come off last so that teardown can still log.
    _engine.reset();
    PlayerPrefs::SetCurrent(nullptr);
    _store.reset();
    Input::Reset();
    Log::RemoveSink(_capture);
    if (_stderr) Log::RemoveSink(_stderr);
    if (_file) Log::RemoveSink(_file);
}

// An fps of 50 gives steps of 0.02 seconds; zero or a negative value falls back to 60.
void Runtime::Step() { Step(1.0 / (_options.fps > 0 ? _options.fps : 60)); }

void Runtime::Step(double seconds) {
    // Simulated time must not run ahead of the real world's answers, or the same script would
    // see a request end at a different frame on every run.
    WebRequests::Settle();
    _engine->Frame(seconds);
}

bool Runtime::LoadScene(const std::string& name) { return _engine->LoadSceneImmediate(name); }

}  // namespace engine
