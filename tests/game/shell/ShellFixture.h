#pragma once
// The shell's test bench: the headless engine on a content folder whose prefabs, resources and
// settings are the real ones (build/content) and whose scenes are the real shell scenes plus
// any the test writes (game views the shell only needs by name). Taps go through real pointer
// input on an object's UI rectangle or sprite; time advances in frames of 1/60 s.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/MenuNotificationController.h"
#include "localization/LanguageManager.h"
#include "tests/support/TestContent.h"

namespace shell_testing {

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        const fs::path real(CELLBREAK_CONTENT_DIR);
        for (const char* dir : {"prefabs", "resources"})
            fs::create_directory_symlink(real / dir, Content(dir));
        fs::copy_file(real / "settings.json", Content("settings.json"));
        for (const char* scene : {"MenuStart", "LevelSelect", "ComicsScene", "Comics2", "RateUs"})
            game.content.Write(std::string("scenes/") + scene + ".json",
                               Read(real / "scenes" / (std::string(scene) + ".json")));
        cellbreak::shell::MenuNotificationController::rateShowed = false;
        cellbreak::localization::LanguageManager::Instance().Reset();
        engine::AudioListener::SetVolume(1);
        engine::Application::info().systemLanguage = engine::SystemLanguage::English;
        engine::Application::info().openUrls = false;
    }
    void TearDown() override {
        engine::Application::info().systemLanguage = engine::SystemLanguage::English;
        engine::Application::info().isDevelopmentBuild = false;
        engine::AudioListener::SetVolume(1);
        cellbreak::localization::LanguageManager::Instance().Reset();
    }

    // A game scene the shell needs by name: a camera and the given objects (JSON list items).
    void Scene(const std::string& name, const std::string& objects = "") {
        std::string camera =
            R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                                 "components": [{"type": "Camera"}]})";
        game.Scene(name,
                   "{\"objects\": [" + camera + (objects.empty() ? "" : ", " + objects) + "]}");
    }
    // Boots the runtime (once) on a 1280x720 screen unless given other options.
    engine::Runtime& Boot(engine::RuntimeOptions o = {}) {
        if (!_booted) {
            game.Boot(o);
            _booted = true;
        }
        return game.rt();
    }
    // Loads a scene now and runs its first frame (Start).
    void Open(const std::string& scene) {
        Boot();
        ASSERT_TRUE(game.rt().LoadScene(scene)) << scene;
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game.rt().Step();
    }
    // Advances seconds of real (simulated) time in frames of 1/60 s.
    void Wait(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    const std::string& SceneName() { return game.rt().engine().activeSceneName(); }

    // Presses on the active object's UI rectangle (or sprite) and releases on the next frame.
    void Tap(const std::string& name) {
        engine::Vec2 p = Aim(name);
        engine::Input::QueuePointerButton(true, p);
        Step();
        engine::Input::QueuePointerButton(false, p);
        Step();
    }
    // Presses only (a comic page reacts to the press).
    void Press(const std::string& name) {
        engine::Vec2 p = Aim(name);
        engine::Input::QueuePointerButton(true, p);
        Step();
        engine::Input::QueuePointerButton(false, p);
    }
    engine::Vec2 Aim(const std::string& name) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        EXPECT_TRUE(obj) << "no active object " << name;
        if (!obj) return {-1000, -1000};
        if (auto* rt = obj->GetComponent<engine::RectTransform>()) return rt->ScreenRect().center();
        if (auto* sr = obj->GetComponent<engine::SpriteRenderer>()) {
            engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(sr->bounds().center());
            return {s.x, s.y};
        }
        ADD_FAILURE() << name << " has nothing to aim at";
        return {-1000, -1000};
    }

    static engine::GameObject* Obj(const std::string& name) {
        return engine::GameObject::FindIncludingInactive(name);
    }
    static bool Active(const std::string& name) {
        engine::GameObject* o = Obj(name);
        return o && o->activeInHierarchy();
    }
    static std::string TextOf(const std::string& name) {
        engine::GameObject* o = Obj(name);
        if (!o) return "<no " + name + ">";
        if (auto* t = o->GetComponent<engine::Text>()) return t->text;
        if (auto* t = o->GetComponentInChildren<engine::Text>(true)) return t->text;
        return "<no text on " + name + ">";
    }
    // Resource path of the sprite the object's image shows ("" when none).
    static std::string PictureOf(const std::string& name) {
        engine::GameObject* o = Obj(name);
        auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image && image->sprite ? image->sprite->path : "";
    }
    bool Logged(const std::string& text) { return game.rt().capture()->Contains(text); }
    int LoggedCount(const std::string& text) { return game.rt().capture()->Count(text); }

    testing_support::TestGame game;

private:
    std::string Content(const char* rel) { return game.content.path() + "/" + rel; }
    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool _booted = false;
};

}  // namespace shell_testing
