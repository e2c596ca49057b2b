#pragma once
// CheatService: the developer tools' overlay, a hidden canvas for testers on devices.
//
// What it does: at start it decides whether the overlay is on (always in development builds;
// otherwise from the switch in the store, which is forced off at every start on a device outside
// the trusted list), builds one tool button per panel identifier of the "CheatPanels" tool lists
// (sorted by their order), and opens the panel template of an id, the prefab "CheatPanels_<id>",
// through the container
// when its button is tapped (one panel at a time; choosing a tool closes the tool bar). The
// switch is stored on every change. The desktop key (setting "devToolsKey") toggles the overlay;
// the hidden gesture (GestureCodeCatcher) and six taps on trusted devices
// (CheatBtnForTrustedDevice) do the same on a phone.
// What it does not do: it owns no panel logic; the panels are components of their templates.
//
// Settings: "trustedDevices" (device identifiers), "gestureCode" (ten gestures), "devToolsKey",
// "devToolsAtStartInDevelopment" (false keeps a development build's overlay off at start, as
// scripted plays and screenshots run it).

#include <string>
#include <vector>

#include "devtools/BaseCheatPanel.h"
#include "devtools/BtnCheatTool.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
namespace di {
class Container;
}
}  // namespace engine

namespace Vanta_common::Cheats {

// The trusted devices: identifiers compared with the engine's device identifier.
struct TrustedDevicesData {
    // The list from the setting "trustedDevices".
    static std::vector<std::string> DevicesIds();
    // Whether id is trusted; false (and "Vanta(BootStrapper): Device not recognized") when the
    // device has no identifier to look up.
    static bool Contains(const std::string& id, bool& recognized);
};

// One tool list asset of the "CheatPanels" folder: {"_order": 1, "_cheatToolList": ["General"]}.
struct CheatToolList {
    int _order = 0;
    std::vector<std::string> _cheatToolList;
    std::vector<std::string> GetIds() const { return _cheatToolList; }
};

class CheatService : public engine::Component {
public:
    static constexpr const char* CHEAT_PANELS_DIR = "CheatPanels";
    static constexpr const char* CHEAT_SERVICE_PREFS_KEY = "vCh34tS3rv1c3On17";

    engine::Ref<engine::GameObject> _toolBar;
    engine::Ref<engine::GameObject> _canvas;
    std::string _btnCheatToolReference = "CheatPanels_BtnCheatTool";  // prefab of a tool button
    engine::Ref<engine::Transform> _cheatPanelsParent;

    bool IsEnabled() const { return _isEnabled; }
    void Enable();
    void Disable();
    void Toggle();
    void OpenToolBar();
    void CloseToolBar();
    // Tool bar visible or not (the overlay's tools button).
    void ToggleToolBar();
    // Opens the panel of that identifier (closing the open one); closes the tool bar.
    void CheatToolClick(const std::string& id);

    // The identifiers of every tool list, in order; read from the "CheatPanels" resources.
    static std::vector<std::string> LoadToolIds();
    BaseCheatPanel* openedCheatPanel() const { return _openedCheatPanel.Get(); }
    const std::vector<engine::Ref<BtnCheatTool>>& toolButtons() const { return _toolButtons; }

    void Construct(engine::di::Container* container);
    void Start() override;
    void Update() override;

private:
    void CreateToolButtons();
    engine::di::Container* _diContainer = nullptr;
    bool _isEnabled = false;
    engine::Ref<BaseCheatPanel> _openedCheatPanel;
    std::vector<engine::Ref<BtnCheatTool>> _toolButtons;
    engine::KeyCode _key = engine::KeyCode::None;  // the desktop key, read at start
};

}  // namespace Vanta_common::Cheats
