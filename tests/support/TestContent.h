#pragma once
// A throw-away content folder for tests: write scenes, prefabs, resources, then boot a Runtime
// on it. Removed with the fixture.

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "engine/backend/headless/Runtime.h"

namespace testing_support {

class TempDir {
public:
    TempDir() {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() / ("cellbreak-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    std::string path() const { return _path.string(); }
    // Writes text to a file below the folder, creating folders on the way.
    void Write(const std::string& rel, const std::string& text) const {
        auto file = _path / std::filesystem::u8path(rel);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path _path;
};

// Runtime options for a simulated screen of w x h pixels (optionally with safe-area insets).
inline engine::RuntimeOptions Screen(int w, int h, std::optional<engine::Rect> insets = std::nullopt) {
    engine::RuntimeOptions o;
    o.width = w;
    o.height = h;
    o.safeAreaInsets = insets;
    return o;
}

// Content in a temp folder and a runtime booted on it, logging only to the capture.
class TestGame {
public:
    TestGame() : _data() {}
    TempDir content;
    engine::Runtime& Boot(engine::RuntimeOptions o = {}) {
        o.contentDir = content.path();
        if (o.dataDir.empty()) o.dataDir = _data.path();
        o.logToStderr = false;
        o.logToFile = false;
        _runtime = std::make_unique<engine::Runtime>(o);
        return *_runtime;
    }
    engine::Runtime& rt() { return *_runtime; }
    void Scene(const std::string& name, const std::string& json) { content.Write("scenes/" + name + ".json", json); }
    void Prefab(const std::string& name, const std::string& json) { content.Write("prefabs/" + name + ".json", json); }
    const std::string& dataDir() const { return _dataPath = _data.path(), _dataPath; }

private:
    TempDir _data;
    mutable std::string _dataPath;
    std::unique_ptr<engine::Runtime> _runtime;
};

}  // namespace testing_support
