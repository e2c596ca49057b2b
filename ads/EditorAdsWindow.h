#pragma once
// A placeholder ad window for the development environment, where no network SDK runs: it
// stands in for one ad kind so the flows around ads (pauses, callbacks, rewards) can be tried.
// Each time it opens as a Reward (2 s) or Interstitial (0.75 s) placeholder its close button
// stays off while a progress bar fills in real time; other kinds can be closed at once. Close
// reports true, Skip false; the link opens the maker's site (setting "makerSiteUrl").
// Nothing in the shipped flows creates it. It is listed in FullscreenAdWindows (as a
// full-screen window for the Reward, RewardedInterstitial, Interstitial and AppOpen kinds).
// While open it covers the game: the whole screen, or for the Banner kind its own rectangle.

#include <functional>
#include <string>

#include "ads/AdsTypes.h"
#include "ads/IFullscreenAdWindow.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Taps.h"

namespace engine {
class Button;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace VantaSubmodules::VantaCommon::AdsService {

class EditorAdsWindow : public engine::Component, public IFullscreenAdWindow {
public:
    EditorAdsWindow();

    // The kind this window stands in for.
    AdsService::AdsType AdsType() const { return _adsType; }
    // Keeps both callbacks (either may be empty).
    void Init(std::function<void()> onLinkClick, std::function<void(bool)> onClose);
    // Activates the window.
    void Show();
    // Deactivates it; onClose(true).
    void Close();
    // Deactivates it; onClose(false).
    void Skip();
    // Colours the link blue (back to black after 0.25 s + 0.1 s of real time), opens the link,
    // then onLinkClick.
    void OnLinkClick();

    void Awake() override;
    // Covers the game; starts the close-button wait for the Reward and Interstitial kinds.
    void OnEnable() override;
    // Uncovers the game.
    void OnDisable() override;
    void OnDestroy() override;

    bool IsFullscreenWindowShowing() const override;
    bool IsCloseControlReady() const override;
    engine::GameObject* CloseControl() const override;

    // Seconds the close button stays off for this kind (2 Reward, 0.75 Interstitial, else 0).
    float WaitSeconds() const;

    static void Describe(engine::TypeBuilder<EditorAdsWindow>& t);

    AdsService::AdsType _adsType = AdsService::AdsType::Reward;
    engine::Ref<engine::Transform> _progressBar;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Text> _linkText;
    std::string _url;

private:
    engine::Routine Progress();
    engine::Routine ReturnLinkColor();

    std::function<void()> _onLinkClick;
    std::function<void(bool)> _onClose;
    engine::TapCover _cover;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
