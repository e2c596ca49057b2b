#pragma once
// CrossPromoAdsWindowFullScreen: a promotion window that covers the screen (rewarded,
// rewarded-interstitial and interstitial kinds). Each time it becomes active it fades its
// background in, shows the promoted game's name in the device's locale and fills its progress
// bar over 10 s (rewarded kinds; 5 s when the store's BackFill_skippableReward is on) or 3 s
// (other kinds) of real time; only then does its close button grow in and work. Everything
// runs in real time, so it works while the game is paused. While open it covers the game
// (a TapCover: no press reaches the world beneath). Once woken it is listed in
// FullscreenAdWindows, so scripted play can find it and its close button.

#include <optional>

#include "ads/IFullscreenAdWindow.h"
#include "crosspromo/CrossPromoAdsWindow.h"
#include "crosspromo/CrossPromoLocalizator.h"
#include "engine/core/Routine.h"
#include "engine/core/Taps.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CrossPromoAdsWindowFullScreen : public CrossPromoAdsWindow,
                                      public AdsService::IFullscreenAdWindow {
public:
    static constexpr float REWARD_TIME = 10;
    static constexpr float CHILDRENS_REWARD_TIME = 5;
    static constexpr float INTERSTITIAL_TIME = 3;

    // Lists the window in FullscreenAdWindows.
    void Awake() override;
    // Covers the game; starts the fade, the name and the progress (each time it opens).
    void OnEnable() override;
    // Uncovers the game.
    void OnDisable() override;
    // Drops the window from FullscreenAdWindows.
    void OnDestroy() override;

    // The window is open.
    bool IsFullscreenWindowShowing() const override;
    // The bar is full and the close button has grown in.
    bool IsCloseControlReady() const override;
    // The close button's object.
    engine::GameObject* CloseControl() const override;

    // Seconds the bar takes to fill for this window's kind and the store's settings.
    float ProgressDuration() const;
    // The bar is full and the close button works.
    bool IsCloseReady() const;
    // The close button (nullptr when the scene gave none).
    engine::Button* CloseButton() const;
    // The standard back-out easing curve (overshoots slightly before settling at 1).
    static float BackOut(float progress);

    static void Describe(engine::TypeBuilder<CrossPromoAdsWindowFullScreen>& t);

private:
    void ShowAppName();
    engine::Routine Progress();

    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::Button> _closeButton;
    engine::Ref<engine::Text> _appNameText;
    engine::Ref<engine::Image> _bgImage;
    std::optional<Config::AppConfig> _backFillCfg;  // the document the name comes from
    CrossPromoLocalizator _localizator;
    bool _closeReady = false;
    bool _closeGrown = false;
    engine::TapCover _cover;
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
