/*
 * Gives each UI test its own engine over a shared screen and log. SetUp fixes the screen size and
 * adds the log sink before the engine is built, so lines from its construction are captured. A
 * test then loads JSON, finds components by object name and drives the engine frame by frame. The
 * pointer helpers queue one event and run one frame, so its effects can be checked on return.
 */
#pragma once
// A fresh engine per test with a 1280x720 screen, scene JSON built in place, pointer helpers
// (screen pixels, bottom-left origin) and the log captured.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Screen.h"

namespace ui_testing {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::Log::AddSink(log);
        _engine = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        // Destroyed while the sink is still attached, so lines logged during shutdown are captured
        // too.
        _engine.reset();
        engine::Log::RemoveSink(log);
        engine::Screen::SetSize(1280, 720);
    }
    // Builds the objects of a scene document ({"objects": [...]}) into the engine.
    std::vector<engine::GameObject*> Load(const std::string& json) {
        return engine::SceneLoader("").InstantiateDocument(nlohmann::json::parse(json),
                                                           "test.json");
    }
    engine::Engine& eng() { return *_engine; }
    void Frame(double seconds = 1.0 / 60) { _engine->Frame(seconds); }
    void Press(engine::Vec2 p) {
        engine::Input::QueuePointerButton(true, p);
        Frame();
    }
    void MoveTo(engine::Vec2 p) {
        engine::Input::QueuePointerMove(p);
        Frame();
    }
    void Release(engine::Vec2 p) {
        engine::Input::QueuePointerButton(false, p);
        Frame();
    }
    // Takes two frames, with the press and the release handled in separate ones.
    void Tap(engine::Vec2 p) {
        Press(p);
        Release(p);
    }
    static engine::GameObject* Obj(const char* name) {
        return engine::GameObject::FindIncludingInactive(name);
    }
    // Null if the object or the component is missing.
    template <class T>
    static T* Get(const char* name) {
        engine::GameObject* o = Obj(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

    std::shared_ptr<engine::LogCapture> log = std::make_shared<engine::LogCapture>();

private:
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace ui_testing
