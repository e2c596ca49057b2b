#pragma once
// AdsCheatPanel: one button per ad type and ad implementation, coloured by the implementation's
// state for that type (executing, ready, not ready) and refreshed every 0.1 s of real time. A tap
// calls the implementation directly, bypassing the ads service's bookkeeping: the banner toggles,
// interstitial, reward and rewarded interstitial are shown without a callback, app open only
// logs "You can't call AppOpen from AdsService".
//
// Below the ad rows, one row per network that has an SDK stand-in steers the stand-in's sandbox
// (sdk/Sandbox.h): fill on or off, the load error every load fails with (none, no_fill,
// network, invalid_request) and whether shows fail to open, so a tester can make a network fail
// on purpose and watch the next one serve.
//
// AdsBtn: one such button; its tap calls the panel with its ad type and implementation.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "devtools/BaseCheatPanel.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace VantaSubmodules::VantaCommon::AdsService {
class IAdsDebugInfo;
}

namespace engine {
namespace di {
class Container;
}
class Text;
class Image;
}  // namespace engine

namespace Vanta_common::Cheats {

namespace Ads = VantaSubmodules::VantaCommon::AdsService;

class AdsBtn : public engine::Component {
public:
    std::function<void(Ads::AdsType, const std::string&)> _onClick;
    Ads::AdsType _adsType = Ads::AdsType::Unknown;
    std::string _implId;

    void Setup(Ads::AdsType type, const std::string& implId, std::function<void(Ads::AdsType, const std::string&)> onClick);
    void SetColor(engine::Color color);
    engine::Color color() const;
    // Bound to the button.
    void OnClick();
};

class AdsCheatPanel : public BaseCheatPanel {
public:
    enum class State { Ready = 0, Executing = 1, NotReady = 2 };

    std::string _adsBtn = "CheatPanels_AdsBtn";          // prefab of a button
    std::string _separator = "CheatPanels_Separator";   // prefab of a type's label
    engine::Ref<engine::Transform> _list;                      // where rows are placed
    engine::Ref<engine::Text> _implInfo;
    std::map<State, engine::Color> _stateColors = {{State::Ready, {0.7f, 1, 0.7f, 1}},
                                                   {State::Executing, {0.7f, 0.7f, 1, 1}},
                                                   {State::NotReady, {1, 0.7f, 0.7f, 1}}};
    // The ad types in panel order.
    static const std::vector<Ads::AdsType>& Types();

    void Construct(Ads::IAdsDebugInfo* adsDebugInfo, engine::di::Container* container);
    void Start() override;
    // Colours every button by its implementation's state.
    void Refresh();
    // A tap on the button of type and implementation implId.
    void OnAdsButton(Ads::AdsType type, const std::string& implId);
    // The stand-in network an implementation is served by ("admob"), or "" when none.
    static std::string SandboxNetworkOf(const std::string& implId);
    // A tap on a sandbox button: field is "fill", "loadError" or "showError".
    void OnSandboxButton(const std::string& network, const std::string& field);
    // The caption of a sandbox button for the current setting.
    static std::string SandboxCaption(const std::string& network, const std::string& field);
    const std::map<Ads::AdsType, std::vector<engine::Ref<AdsBtn>>>& buttons() const { return _buttons; }

private:
    engine::Routine RefreshEvery();
    Ads::IAdsDebugInfo* _adsDebugInfo = nullptr;
    engine::di::Container* _container = nullptr;  // makes the buttons
    std::map<Ads::AdsType, std::vector<engine::Ref<AdsBtn>>> _buttons;
    std::vector<std::pair<std::string, engine::Ref<AdsBtn>>> _sandboxButtons;  // field, button
};

}  // namespace Vanta_common::Cheats
