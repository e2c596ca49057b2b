/*
 * Switches the overlay on and off, builds its tool bar and opens panels from it. Construct
 * supplies the container, then Start settles the stored switch, creates the buttons and reads the
 * desktop key, which Update polls. A tool button calls CheatToolClick with its identifier, which
 * replaces the open panel. Enable and Disable are the common end of every toggle, and they keep
 * _isEnabled, the canvas and the stored switch in step.
 */
#include "devtools/CheatService.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "devtools/BaseCheatPanel.h"
#include "devtools/BtnCheatTool.h"
#include "devtools/DevToolsLog.h"
#include "devtools/UiStack.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Settings.h"
#include "engine/di/Container.h"
#include "engine/resources/Resources.h"
#include "engine/store/PlayerPrefs.h"

namespace Vanta_common::Cheats {

static const engine::Register<CheatService> kCheatService("CheatService", [](auto& t) {
    t.Field("_toolBar", &CheatService::_toolBar);
    t.Field("_canvas", &CheatService::_canvas);
    t.Field("_btnCheatToolReference", &CheatService::_btnCheatToolReference);
    t.Field("_cheatPanelsParent", &CheatService::_cheatPanelsParent);
    t.Method("Enable", &CheatService::Enable);
    t.Method("Disable", &CheatService::Disable);
    t.Method("Toggle", &CheatService::Toggle);
    t.Method("OpenToolBar", &CheatService::OpenToolBar);
    t.Method("CloseToolBar", &CheatService::CloseToolBar);
    t.Method("ToggleToolBar", &CheatService::ToggleToolBar);
    t.Construct(&CheatService::Construct);
});

std::vector<std::string> TrustedDevicesData::DevicesIds() { return engine::Settings::GetStringList("trustedDevices"); }

// The recognized flag separates a device without an identifier from one that is merely not listed;
// both return false. An empty id is refused before the list is read, so an empty entry in the
// setting cannot match it.
bool TrustedDevicesData::Contains(const std::string& id, bool& recognized) {
    recognized = !id.empty();
    if (!recognized) {
        engine::Log::Error("Vanta(BootStrapper): Device not recognized");
        return false;
    }
    auto ids = DevicesIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void CheatService::Construct(engine::di::Container* container) {
    _diContainer = container;
    DevToolsLog::Install();  // from here on the general panel can copy the log
}

void CheatService::Start() {
    bool recognized = false;
    bool trusted = TrustedDevicesData::Contains(engine::Application::deviceUniqueIdentifier(), recognized);
    // This must come before the stored switch is read below. On an untrusted device with 1 stored
    // and no development start, it is reset to 0 and the overlay is disabled; a trusted device
    // keeps its 1 and is enabled.
    if (!trusted) engine::PlayerPrefs::SetInt(CHEAT_SERVICE_PREFS_KEY, 0);
    bool development = engine::Application::isDevelopmentBuild() &&
                       engine::Settings::GetBool("devToolsAtStartInDevelopment", true);
    // Either branch writes the switch again, so an overlay turned on by a development build is
    // also stored as 1.
    if (development || engine::PlayerPrefs::GetInt(CHEAT_SERVICE_PREFS_KEY, 0) == 1) Enable();
    else Disable();
    CreateToolButtons();
    _key = engine::KeyCodeFromName(engine::Settings::GetString("devToolsKey", "F10"));
    if (_key == engine::KeyCode::None)
        engine::Log::Error("CheatService: the setting devToolsKey names no key; the desktop key is off");
}

void CheatService::Enable() {
    // The flag and the stored switch change even when there is no canvas, so Toggle still
    // alternates.
    _isEnabled = true;
    if (engine::GameObject* canvas = _canvas.Get()) canvas->SetActive(true);
    engine::PlayerPrefs::SetInt(CHEAT_SERVICE_PREFS_KEY, 1);
}

void CheatService::Disable() {
    _isEnabled = false;
    if (engine::GameObject* canvas = _canvas.Get()) canvas->SetActive(false);
    engine::PlayerPrefs::SetInt(CHEAT_SERVICE_PREFS_KEY, 0);
}

void CheatService::Toggle() {
    if (_isEnabled) Disable();
    else Enable();
}

void CheatService::OpenToolBar() {
    if (engine::GameObject* bar = _toolBar.Get()) bar->SetActive(true);
}

void CheatService::CloseToolBar() {
    if (engine::GameObject* bar = _toolBar.Get()) bar->SetActive(false);
}

void CheatService::ToggleToolBar() {
    if (engine::GameObject* bar = _toolBar.Get()) bar->SetActive(!bar->activeSelf());
}

std::vector<std::string> CheatService::LoadToolIds() {
    std::vector<CheatToolList> lists;
    for (const std::string& path : engine::Resources::ListFolder(CHEAT_PANELS_DIR)) {
        auto asset = engine::Resources::LoadText(path);
        if (!asset) continue;
        // The last argument turns parse exceptions off; broken text yields a discarded value,
        // which the next check skips, so one bad file does not stop the others.
        auto j = nlohmann::json::parse(asset->text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("_cheatToolList")) continue;  // not a tool list
        CheatToolList list;
        if (j.contains("_order") && j["_order"].is_number_integer()) list._order = j["_order"].get<int>();
        if (j["_cheatToolList"].is_array())
            for (auto& id : j["_cheatToolList"])
                if (id.is_string()) list._cheatToolList.push_back(id.get<std::string>());
        lists.push_back(std::move(list));
    }
    // A list without an integer _order keeps 0. The sort is stable, so lists of equal order stay
    // in folder listing order: orders 2, 0, 1, 0 become both zeros as listed, then 1, then 2.
    // Repeated identifiers are kept, and each gets its own button.
    std::stable_sort(lists.begin(), lists.end(), [](auto& a, auto& b) { return a._order < b._order; });
    std::vector<std::string> ids;
    for (auto& list : lists)
        for (auto& id : list.GetIds()) ids.push_back(id);
    return ids;
}

void CheatService::CreateToolButtons() {
    engine::GameObject* bar = _toolBar.Get();
    if (bar && _diContainer) {
        for (const std::string& id : LoadToolIds()) {
            engine::GameObject* obj = _diContainer->InstantiatePrefab(_btnCheatToolReference, &bar->transform());
            if (!obj) break;  // the container said why
            auto* button = obj->GetComponent<BtnCheatTool>();
            if (!button) {
                engine::Log::Error("CheatService: prefab '" + _btnCheatToolReference + "' has no BtnCheatTool");
                engine::GameObject::Destroy(obj);
                break;
            }
            button->Setup(id, [this](const std::string& panel) { CheatToolClick(panel); });
            _toolButtons.emplace_back(button);
        }
        // Runs after the loop so that the buttons just created are among the children it arranges.
        StackChildren(bar->transform(), 8);
    }
    CloseToolBar();
}

void CheatService::CheatToolClick(const std::string& id) {
    // The open panel goes first, even when the same tool is tapped again, which gives a fresh
    // instance. Clearing the reference matters because the new panel may not be created, and
    // openedCheatPanel must then return null.
    if (BaseCheatPanel* open = _openedCheatPanel.Get()) engine::GameObject::Destroy(&open->gameObject());
    _openedCheatPanel = nullptr;
    // Prefab names are flat: the template of a panel is "CheatPanels_" + its identifier.
    std::string path = std::string(CHEAT_PANELS_DIR) + "_" + id;
    engine::Transform* parent = _cheatPanelsParent.Get();
    // The order of these tests matters: the container is checked before it is dereferenced, and
    // the name is checked before it becomes part of a file path. An identifier without a template
    // file opens nothing and logs nothing here.
    if (_diContainer && parent && engine::SceneLoader::IsSafeName(path) &&
        std::filesystem::exists(std::filesystem::u8path(_diContainer->sceneLoader()->contentRoot()) / "prefabs" /
                                std::filesystem::u8path(path + ".json"))) {
        if (engine::GameObject* obj = _diContainer->InstantiatePrefab(path, parent)) {
            if (auto* panel = obj->GetComponent<BaseCheatPanel>()) {
                // The panel is recorded before Open runs, so openedCheatPanel already returns it
                // during that call.
                _openedCheatPanel = panel;
                panel->Open();
            } else {
                engine::Log::Error("CheatService: panel '" + path + "' has no cheat panel component");
                engine::GameObject::Destroy(obj);
            }
        }
    }
    CloseToolBar();
}

void CheatService::Update() {
    // An unset or unknown key leaves _key at None, which is never polled.
    if (_key != engine::KeyCode::None && engine::Input::GetKeyDown(_key)) Toggle();
}

}  // namespace Vanta_common::Cheats
