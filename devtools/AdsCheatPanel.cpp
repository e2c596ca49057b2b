/*
 * Builds a grid of buttons for ad implementations and keeps their colours current. Start reads the
 * implementations from the injected debug interface and fills two lists: _buttons, keyed by ad
 * type, and _sandboxButtons, paired with a setting name. A tap goes from AdsBtn::OnClick through
 * the stored callback to OnAdsButton or OnSandboxButton. Refresh, run by a coroutine and after a
 * handled ad tap, recolours only the buttons in _buttons; sandbox captions change only in
 * OnSandboxButton. Construct has to run before Start, because Start gives up without the injected
 * pointers.
 */
#include "devtools/AdsCheatPanel.h"

#include <algorithm>
#include <cctype>

#include "ads/IAdsImplementation.h"
#include "ads/IAdsService.h"
#include "devtools/UiStack.h"
#include "sdk/Sandbox.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/di/Container.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vanta_common::Cheats {

static const engine::Register<AdsBtn> kAdsBtn("AdsBtn", [](auto& t) { t.Method("OnClick", &AdsBtn::OnClick); });

// The quoted names are plain strings, so renaming a C++ member does not rename its registered
// field. The word template before Base is required because t has a dependent type in this generic
// lambda.
static const engine::Register<AdsCheatPanel> kAdsCheatPanel("AdsCheatPanel", [](auto& t) {
    t.template Base<BaseCheatPanel>();
    t.Field("_adsBtn", &AdsCheatPanel::_adsBtn);
    t.Field("_separator", &AdsCheatPanel::_separator);
    t.Field("_list", &AdsCheatPanel::_list);
    t.Field("_implInfo", &AdsCheatPanel::_implInfo);
    t.Construct(&AdsCheatPanel::Construct);
});

// The callback is taken by value and moved into the member, so the button owns its own copy. The
// implementation id serves as caption, as part of the object name and as the key that Refresh
// later matches.
void AdsBtn::Setup(Ads::AdsType type, const std::string& implId,
                   std::function<void(Ads::AdsType, const std::string&)> onClick) {
    _adsType = type;
    _implId = implId;
    _onClick = std::move(onClick);
    gameObject().SetName(std::string("AdsBtn") + Ads::ToString(type) + "_" + implId);
    SetText(gameObject(), implId);
}

void AdsBtn::SetColor(engine::Color color) {
    if (auto* image = GetComponent<engine::Image>()) image->color = color;
}

// Without an Image the result is a default-constructed colour, so a caller cannot tell a missing
// image from that colour.
engine::Color AdsBtn::color() const {
    auto* image = GetComponent<engine::Image>();
    return image ? image->color : engine::Color{};
}

// Calling an empty std::function throws, so the check makes a tap before Setup do nothing.
void AdsBtn::OnClick() {
    if (_onClick) _onClick(_adsType, _implId);
}

// The vector is built on the first call and lives until the program ends, so the returned
// reference stays valid. Its order is the order of the ad rows in Start.
const std::vector<Ads::AdsType>& AdsCheatPanel::Types() {
    static const std::vector<Ads::AdsType> types = {Ads::AdsType::Banner, Ads::AdsType::Interstitial,
                                                    Ads::AdsType::Reward, Ads::AdsType::RewardedInterstitial,
                                                    Ads::AdsType::AppOpen};
    return types;
}

void AdsCheatPanel::Construct(Ads::IAdsDebugInfo* adsDebugInfo, engine::di::Container* container) {
    _adsDebugInfo = adsDebugInfo;
    _container = container;
}

void AdsCheatPanel::Start() {
    engine::Transform* list = _list.Get();
    engine::di::Container* container = _container;
    // The list and the container are both needed to place a button, so nothing is built and no
    // refresh starts when any of the three is missing.
    if (!_adsDebugInfo || !list || !container) {
        engine::Log::Error("AdsCheatPanel: no ads service to show");
        return;
    }
    const auto& impls = _adsDebugInfo->Implementations();
    constexpr float kRowHeight = 48, kLabelWidth = 230, kButtonWidth = 190, kGap = 6;
    float y = 0;
    for (Ads::AdsType type : Types()) {
        if (engine::GameObject* label = container->InstantiatePrefab(_separator, list)) {
            label->SetName(std::string("Separator") + Ads::ToString(type));
            SetText(*label, Ads::ToString(type));
            if (auto* rt = label->GetComponent<engine::RectTransform>()) {
                // Anchors and pivot all sit at the parent's top left corner, so positions count
                // from there and y is negated to go down. With a row step of 48 + 6 = 54, the
                // first row is at 0, the second at -54 and the third at -108.
                rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
                rt->anchoredPosition = {0, -y};
            }
        }
        // Buttons start right of the label and advance by 190 + 6 = 196, giving x = 230, 426, 622
        // and so on. A null implementation is skipped before x advances, so it leaves no hole in
        // the row.
        float x = kLabelWidth;
        for (const auto& impl : impls) {
            if (!impl) continue;
            engine::GameObject* obj = container->InstantiatePrefab(_adsBtn, list);
            auto* button = obj ? obj->GetComponent<AdsBtn>() : nullptr;
            if (!button) {
                // Each later button would come from the same prefab, so the whole of Start ends
                // here: no sandbox rows, no info text and no refresh coroutine follow.
                if (obj) engine::GameObject::Destroy(obj);
                engine::Log::Error("AdsCheatPanel: prefab '" + _adsBtn + "' has no AdsBtn");
                return;
            }
            // The callback holds a raw pointer to this panel, so the panel must still exist
            // whenever the button is tapped.
            button->Setup(type, impl->ImplId(), [this](Ads::AdsType t, const std::string& id) { OnAdsButton(t, id); });
            if (auto* rt = obj->GetComponent<engine::RectTransform>()) {
                rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
                rt->anchoredPosition = {x, -y};
            }
            x += kButtonWidth + kGap;
            _buttons[type].emplace_back(button);
        }
        y += kRowHeight + kGap;
    }
    // The stand-ins' sandbox, one row per network served by one.
    for (const auto& impl : impls) {
        // A null implementation and one without a sandbox network both give an empty string, so
        // neither gets a row. y carries on from the ad rows, which puts these rows beneath them.
        std::string network = impl ? SandboxNetworkOf(impl->ImplId()) : "";
        if (network.empty()) continue;
        if (engine::GameObject* label = container->InstantiatePrefab(_separator, list)) {
            label->SetName("SandboxLabel_" + network);
            SetText(*label, network + " sandbox");
            if (auto* rt = label->GetComponent<engine::RectTransform>()) {
                rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
                rt->anchoredPosition = {0, -y};
            }
        }
        float x = kLabelWidth;
        for (const char* field : {"fill", "loadError", "showError"}) {
            engine::GameObject* obj = container->InstantiatePrefab(_adsBtn, list);
            auto* button = obj ? obj->GetComponent<AdsBtn>() : nullptr;
            if (!button) break;
            std::string f = field;
            // Here the button's _implId holds the network name, not an implementation id;
            // OnSandboxButton relies on that to find the buttons of a network. The type is Unknown
            // because the callback ignores it.
            button->Setup(Ads::AdsType::Unknown, network,
                          [this, f](Ads::AdsType, const std::string& n) { OnSandboxButton(n, f); });
            // Setup has just named and captioned the button after the network, so the name and
            // caption of the setting must be applied after it.
            obj->SetName("Sandbox_" + network + "_" + f);
            SetText(*obj, SandboxCaption(network, f));
            button->SetColor({0.85f, 0.85f, 0.85f, 1});
            if (auto* rt = obj->GetComponent<engine::RectTransform>()) {
                rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
                rt->anchoredPosition = {x, -y};
            }
            x += kButtonWidth + kGap;
            _sandboxButtons.emplace_back(f, button);
        }
        y += kRowHeight + kGap;
    }
    if (engine::Text* info = _implInfo.Get()) {
        std::string text;
        for (const auto& impl : impls)
            if (impl) text += "\n" + impl->ImplId() + " " + impl->Description();
        info->text = text;
    }
    // Started last, when the buttons exist. The routine waits before its first Refresh, so ad
    // buttons show their prefab colour for the first 0.1 s.
    StartCoroutine(RefreshEvery());
}

engine::Routine AdsCheatPanel::RefreshEvery() {
    while (true) {
        co_await engine::WaitForSecondsRealtime(0.1f);
        Refresh();
    }
}

void AdsCheatPanel::Refresh() {
    if (!_adsDebugInfo) return;
    for (auto& [type, list] : _buttons)
        for (auto& ref : list) {
            AdsBtn* button = ref.Get();
            if (!button) continue;
            for (const auto& impl : _adsDebugInfo->Implementations()) {
                if (!impl || impl->ImplId() != button->_implId) continue;
                // Executing is tested first, so an implementation that is both showing an ad and
                // ready for another one is coloured as executing.
                State state = impl->IsExecutionNow(type)  ? State::Executing
                              : impl->IsReadyForShow(type) ? State::Ready
                                                           : State::NotReady;
                button->SetColor(_stateColors[state]);
                break;
            }
        }
}

// Matches the lower-cased id against the whole network name, so "AdMob" finds "admob" but a longer
// id containing it does not. The cast to unsigned char is needed because std::tolower is undefined
// for negative char values.
std::string AdsCheatPanel::SandboxNetworkOf(const std::string& implId) {
    std::string lower;
    for (char c : implId) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& network : sdk::Sandbox::Networks())
        if (network == lower) return network;
    return "";
}

std::string AdsCheatPanel::SandboxCaption(const std::string& network, const std::string& field) {
    sdk::AdSandbox s = sdk::Sandbox::Ads(network);
    if (field == "fill") return s.fill > 0 ? "fill: on" : "fill: off";
    if (field == "loadError") return "load: " + s.loadError;
    if (field == "showError") return s.showError > 0 ? "show: fails" : "show: opens";
    return field;
}

void AdsCheatPanel::OnSandboxButton(const std::string& network, const std::string& field) {
    sdk::AdSandbox s = sdk::Sandbox::Ads(network);
    if (field == "fill") {
        s.fill = s.fill > 0 ? 0.0f : 1.0f;
    } else if (field == "loadError") {
        static const std::vector<std::string> errors = {"none", "no_fill", "network", "invalid_request"};
        auto it = std::find(errors.begin(), errors.end(), s.loadError);
        // Steps to the next error and wraps round: "network" becomes "invalid_request", and
        // "invalid_request" becomes "none". A value outside the list also restarts at "none"; the
        // end test comes first so that it + 1 is never formed from end().
        s.loadError = it == errors.end() || it + 1 == errors.end() ? errors[0] : *(it + 1);
    } else if (field == "showError") {
        s.showError = s.showError > 0 ? 0.0f : 1.0f;
    } else {
        return;
    }
    sdk::Sandbox::SetAds(network, s);
    engine::Log::Info("AdsCheatPanel: sandbox " + network + " " + SandboxCaption(network, field));
    // Captions are read back from the sandbox, so the new settings must be stored first. All
    // buttons of the network are rewritten, not just the tapped one.
    for (auto& [f, ref] : _sandboxButtons)
        if (AdsBtn* b = ref.Get(); b && b->_implId == network) SetText(b->gameObject(), SandboxCaption(network, f));
}

void AdsCheatPanel::OnAdsButton(Ads::AdsType type, const std::string& implId) {
    if (!_adsDebugInfo) return;
    for (const auto& impl : _adsDebugInfo->Implementations()) {
        if (!impl || impl->ImplId() != implId) continue;
        switch (type) {
            case Ads::AdsType::Banner:
                // The direction is decided from the implementation's state at the moment of the
                // tap, not from the button's colour, which may be up to one refresh old.
                if (impl->IsExecutionNow(Ads::AdsType::Banner)) impl->HideBanner();
                else impl->ShowBanner();
                break;
            case Ads::AdsType::Interstitial: impl->ShowInterstitial([] {}); break;  // no callback of its own
            case Ads::AdsType::Reward: impl->ShowReward([](bool) {}); break;
            case Ads::AdsType::RewardedInterstitial: impl->ShowRewardedInterstitial([](bool) {}); break;
            case Ads::AdsType::AppOpen: engine::Log::Info("You can't call AppOpen from AdsService"); break;
            default: break;
        }
        // Shows the new state at once instead of at the next tick. The return then stops at the
        // first implementation with this id, the same one Refresh takes its colour from.
        Refresh();
        return;
    }
}

}  // namespace Vanta_common::Cheats
