// cellbreak: the executable. Parses the command line, loads the settings, boots the runtime and
// runs the game in a window (SDL2), headless for a number of frames, or under a script.

#include <cstdio>
#include <filesystem>
#include <memory>

#include "ads/FullscreenAdWindows.h"
#include "app/Options.h"
#include "engine/audio/AudioListener.h"
#include "engine/backend/headless/Runtime.h"
#include "engine/core/HostPage.h"
#include "engine/backend/headless/ScriptDriver.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RenderList.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AppContainer.h"
#include "game/shell/SoundVolumes.h"
#include "localization/LanguageCodes.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/StartupTrace.h"
#include "engine/net/Reachability.h"
#include "engine/net/WebRequest.h"

namespace fs = std::filesystem;

namespace {

// The content folder: next to the build, else the installed copy, else beside the executable.
std::string FindContent(const char* argv0) {
    std::error_code ec;
    for (std::string dir : {std::string(CELLBREAK_CONTENT_DIR), std::string(CELLBREAK_INSTALL_CONTENT_DIR)})
        if (fs::is_directory(dir + "/scenes", ec)) return dir;
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
    return (exe.parent_path() / "content").string();
}

// Writes the current frame as PNG through the offscreen renderer (no display needed).
bool WriteFrame(const std::string& file) {
    return engine::sdl::RenderToPng(engine::RenderList::Collect(), engine::Screen::width(), engine::Screen::height(),
                                    file);
}

// The hooks through which scripts reach subsystems above the engine core.
engine::ScriptHooks MakeScriptHooks(engine::Runtime& runtime, int fps) {
    engine::ScriptHooks hooks;
    hooks.step = [&runtime] { runtime.Step(); };
    hooks.uiRect = [](engine::GameObject* obj) -> std::optional<engine::Rect> {
        if (auto* rt = obj->GetComponent<engine::RectTransform>()) return rt->ScreenRect();
        return std::nullopt;
    };
    hooks.text = [](engine::GameObject* obj) -> std::optional<std::string> {
        if (auto* t = obj->GetComponent<engine::Text>()) return t->text;
        if (auto* t = obj->GetComponentInChildren<engine::Text>(true)) return t->text;
        return std::nullopt;
    };
    hooks.volume = [] { return engine::AudioListener::volume(); };
    hooks.screenshot = WriteFrame;
    hooks.adClose = VantaSubmodules::VantaCommon::AdsService::FullscreenAdWindows::MakeAdCloseHook(hooks.step, fps);
    return hooks;
}

void ApplyReachabilitySetting() {
    std::string r = engine::Settings::GetString("reachability", "probe");
    using R = engine::Reachability::NetworkReachability;
    if (r == "none") engine::Reachability::SetOverride(R::NotReachable);
    else if (r == "lan") engine::Reachability::SetOverride(R::ReachableViaLocalAreaNetwork);
    else if (r == "carrier") engine::Reachability::SetOverride(R::ReachableViaCarrierDataNetwork);
    else engine::Reachability::SetOverride(std::nullopt);
}

}  // namespace

int main(int argc, char** argv) {
    engine::StartupTrace::Mark("main");
    cellbreak::Options options;
    if (auto status = cellbreak::ParseOptions(argc, argv, options)) return *status;
    if (!options.headless && options.screenshot.empty()) engine::sdl::PrepareWindowStart();

    std::string content = FindContent(argv[0]);
    {
        // The runtime's sinks do not exist yet: settings errors are printed by one of their own.
        auto early = std::make_shared<engine::StderrLogSink>();
        engine::Log::AddSink(early);
        // The packed document, then the settings of the store this build packs (placed there by
        // the store content updater), then the command line's file and overrides.
        const std::string store = content + "/resources/Store/settings.json";
        bool loaded = engine::Settings::LoadStartup(content + "/settings.json", "", {}) &&
                      (!std::filesystem::exists(store) || engine::Settings::LoadFile(store)) &&
                      (options.settingsFile.empty() || engine::Settings::LoadFile(options.settingsFile));
        for (const auto& o : options.overrides) loaded = loaded && engine::Settings::Override(o);
        // The stand-ins' behaviour: a settings document of "sandbox.<network>.<field>" keys;
        // --set overrides still win.
        if (loaded && !options.sandbox.empty()) {
            loaded = engine::Settings::LoadFile(options.sandbox);
            for (auto& o : options.overrides) loaded = loaded && engine::Settings::Override(o);
        }
        engine::Log::RemoveSink(early);
        if (!loaded) return 2;
    }
    engine::StartupTrace::Mark("settings");
    ApplyReachabilitySetting();
    // Plays and screenshots see the game as a player does: a development build's developer tools
    // stay off at start unless the command line asks for them.
    if (!options.script.empty() || !options.screenshot.empty()) {
        bool asked = false;
        for (auto& o : options.overrides) asked |= o.rfind("devToolsAtStartInDevelopment=", 0) == 0;
        if (!asked) engine::Settings::Set("devToolsAtStartInDevelopment", false);
    }

    std::string dataDir = options.dataDir.empty() ? engine::Application::DefaultDataPath() : options.dataDir;
    engine::RuntimeOptions ro;
    ro.contentDir = content;
    ro.dataDir = dataDir;
    ro.width = options.width;
    ro.height = options.height;
    ro.dpi = options.dpi;
    ro.fps = options.fps;
    if (options.safeArea) {
        auto& s = *options.safeArea;
        ro.safeAreaInsets = engine::Rect{s[0], s[1], s[2], s[3]};
    }

    auto& app = engine::Application::info();
    engine::Application::DetectLocale(app);
    if (!options.systemLanguage.empty()) {
        app.systemLanguage = engine::SystemLanguageFromName(options.systemLanguage);
        if (app.systemLanguage == engine::SystemLanguage::Unknown) {
            std::fprintf(stderr, "cellbreak: unknown --system-language '%s'\n", options.systemLanguage.c_str());
            return 2;
        }
    }
    if (!options.locale.empty()) app.defaultLocale = options.locale;
    app.persistentDataPath = dataDir;
#ifdef CELLBREAK_DEVELOPMENT_BUILD
    app.isDevelopmentBuild = true;
#endif
    app.version = CELLBREAK_VERSION;
    app.identifier = engine::Settings::GetString("applicationIdentifier");
    app.openUrls = !options.headless && options.script.empty();  // plays only record addresses
    engine::Random::InitState(options.seed ? *options.seed : 12345u);

    engine::Runtime runtime(ro);
    if (options.hostPage) engine::HostPage::SetHost(std::make_shared<engine::LocalHostPage>());
    app.deviceUniqueIdentifier = engine::Application::LoadOrCreateDeviceId(dataDir);
    cellbreak::shell::SoundVolumes::Load();
    engine::StartupTrace::Mark("runtime");

    // A returning player's language is known now: the first views' pictures of the others
    // are not decoded ahead.
    cellbreak::localization::LanguageCodes::ChoosePictures(
        cellbreak::localization::LanguageCodes::PrefixOf(engine::PlayerPrefs::GetInt("Language")));
    std::string start = options.scene.empty() ? engine::Settings::GetString("startScene", "MenuStart") : options.scene;
    if (!runtime.LoadScene(start)) {
        std::fprintf(stderr, "cellbreak: the start scene '%s' could not be loaded\n", start.c_str());
        return 2;
    }
    // A missing or unreadable application configuration stops start-up (the error line names it).
    if (VantaSubmodules::VantaCommon::Framework::StartupFailed()) return 2;
    engine::StartupTrace::Mark("start-scene");

    if (!options.script.empty()) {
        engine::ScriptHooks hooks = MakeScriptHooks(runtime, options.fps);
        // In the window the same play runs on the same simulated time; without a display it
        // falls back to headless with one line.
        std::unique_ptr<engine::sdl::SdlBackend> window;
        if (!options.headless) {
            window = std::make_unique<engine::sdl::SdlBackend>();
            engine::sdl::SdlOptions wo;
            wo.width = options.width;
            wo.height = options.height;
            wo.fps = options.fps;
            if (window->Init(wo)) {  // Init also opens the sound device
                double dt = 1.0 / options.fps;
                engine::Engine& e = runtime.engine();
                hooks.step = [&window, &e, dt] {
                    engine::WebRequests::Settle();  // the same simulated time as headless
                    window->StepScripted(e, dt);
                };
                hooks.screenshot = [&window](const std::string& file) { return window->Screenshot(file); };
                hooks.adClose = VantaSubmodules::VantaCommon::AdsService::FullscreenAdWindows::MakeAdCloseHook(
                    hooks.step, options.fps);
            } else {
                engine::Log::Error("Script: no window could be opened; playing headless");
                window.reset();
            }
        }
        engine::ScriptDriver driver(std::move(hooks), runtime.capture(), options.fps);
        return driver.RunFile(options.script);
    }
    // A screenshot without a window renders offscreen, so it works on machines without a display.
    if (options.headless || !options.screenshot.empty()) {
        int frames = options.frames >= 0 ? options.frames : (options.screenshot.empty() ? 0 : 5);
        for (int i = 0; i < frames && !runtime.engine().quitRequested(); ++i) runtime.Step();
        if (!options.screenshot.empty() && !WriteFrame(options.screenshot)) return 1;
        return 0;
    }
    engine::sdl::SdlOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.fps = options.fps;
    window.iconFile = content + "/resources/" + engine::Settings::GetString("windowIcon", "fixture/Icon") + ".png";
    return engine::sdl::RunWindowed(runtime.engine(), window);
}
