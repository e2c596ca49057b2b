/*
 * Runs the timed sequence of a full-screen promotion. Each enable takes a tap cover, clears the
 * two close flags and starts the background fade and the bar. Progress keeps the close button shut
 * until the bar is full, then sets _closeReady, and the button's growth later sets _closeGrown.
 * The query methods combine these flags with the object's active state. The FullscreenAdWindows
 * listing lasts from Awake to OnDestroy, the cover only from enable to disable.
 */
#include "crosspromo/CrossPromoAdsWindowFullScreen.h"

#include "ads/FullscreenAdWindows.h"
#include "crosspromo/PromotedGames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/IAppConfigProvider.h"
#include "framework/TargetStore.h"
#include "screen/Animate.h"
#include "screen/ColorExtensions.h"
#include "screen/StringXts.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

using cellbreak::screen::Animate;
using cellbreak::screen::ColorExtensions;

namespace {
const engine::Register<CrossPromoAdsWindowFullScreen> kRegister(
    "CrossPromoAdsWindowFullScreen", &CrossPromoAdsWindowFullScreen::Describe);
constexpr float kFadeTime = 0.2f;
constexpr float kFadeAlpha = 0.92f;
constexpr float kBarAlphaWhileFilling = 0.5f;
constexpr float kBarAlphaTime = 1.0f;
constexpr float kCloseGrowTime = 0.5f;
}  // namespace

void CrossPromoAdsWindowFullScreen::Describe(
    engine::TypeBuilder<CrossPromoAdsWindowFullScreen>& t) {
    t.Base<CrossPromoAdsWindow>();
    t.Field("_progressBar", &CrossPromoAdsWindowFullScreen::_progressBar);
    t.Field("_closeButton", &CrossPromoAdsWindowFullScreen::_closeButton);
    t.Field("_appNameText", &CrossPromoAdsWindowFullScreen::_appNameText);
    t.Field("_bgImage", &CrossPromoAdsWindowFullScreen::_bgImage);
}

// With k = progress - 1 the cubic gives 0 at progress 0 and 1 at progress 1. At 0.5, k is -0.5 and
// the result is 0.25 * 0.35079 + 1, about 1.088, so the button is already past full size halfway
// through and then shrinks back.
float CrossPromoAdsWindowFullScreen::BackOut(float progress) {
    constexpr float c = 1.70158f;
    float k = progress - 1;
    return k * k * ((c + 1) * k + c) + 1;
}

float CrossPromoAdsWindowFullScreen::ProgressDuration() const {
    // Other kinds leave here, so the store settings affect only the two rewarded kinds. For those,
    // a missing provider or a store without an entry falls through to the full 10 s.
    if (_adsType != AdsService::AdsType::Reward &&
        _adsType != AdsService::AdsType::RewardedInterstitial)
        return INTERSTITIAL_TIME;
    if (appConfigProvider) {
        const auto& stores = appConfigProvider->AppConfig().MobileStoreConfigs;
        auto it = stores.find(Config::TargetStore::StoreId);
        if (it != stores.end() && it->second.BackFill_skippableReward) return CHILDRENS_REWARD_TIME;
    }
    return REWARD_TIME;
}

bool CrossPromoAdsWindowFullScreen::IsCloseReady() const {
    // _closeReady stays set after the window is hidden and is cleared only by the next OnEnable,
    // so the active check is what makes a closed window answer false.
    return _closeReady && gameObject().activeInHierarchy() && !IsDestroyed();
}

void CrossPromoAdsWindowFullScreen::Awake() {
    AdsService::FullscreenAdWindows::Add(this);
}

void CrossPromoAdsWindowFullScreen::OnDestroy() {
    AdsService::FullscreenAdWindows::Remove(this);
}

bool CrossPromoAdsWindowFullScreen::IsFullscreenWindowShowing() const {
    return !IsDestroyed() && gameObject().activeInHierarchy();
}

bool CrossPromoAdsWindowFullScreen::IsCloseControlReady() const {
    engine::Button* close = _closeButton.Get();
    // Stricter than IsCloseReady: _closeReady is set when the growth starts, _closeGrown only when
    // it ends about half a second later.
    return IsCloseReady() && _closeGrown && close && close->IsInteractable();
}

engine::Button* CrossPromoAdsWindowFullScreen::CloseButton() const {
    return _closeButton.Get();
}

engine::GameObject* CrossPromoAdsWindowFullScreen::CloseControl() const {
    engine::Button* close = _closeButton.Get();
    return close ? &close->gameObject() : nullptr;
}

void CrossPromoAdsWindowFullScreen::OnDisable() {
    _cover.Reset();
}

void CrossPromoAdsWindowFullScreen::OnEnable() {
    _cover = engine::TapCover::FullScreen();
    // The same window can open many times, so both flags left from the previous showing are
    // cleared before Progress starts again.
    _closeReady = false;
    _closeGrown = false;
    if (engine::Image* bg = _bgImage.Get()) {
        bg->color = ColorExtensions::WithAlpha(engine::Color::white(), 0);
        // Progress is scaled by the final alpha, so 0.5 gives 0.46 and 1 gives 0.92. The image is
        // looked up again on each step because it may be gone before the fade ends.
        StartCoroutine(Animate::DoRealTime(kFadeTime, [this](float, float progress) {
            if (engine::Image* image = _bgImage.Get()) image->SetAlpha(kFadeAlpha * progress);
        }));
    }
    ShowAppName();
    StartCoroutine(Progress());
}

void CrossPromoAdsWindowFullScreen::ShowAppName() {
    std::string code = _localizator.CurrentLangCode().value_or("");
    cellbreak::screen::StringXts::LogEditor("CrossPomo - appname lang: '" + code + "'");
    engine::Text* label = _appNameText.Get();
    if (!label) return;
    // The chosen game is kept for later openings, so the name does not change between them; an
    // empty result is looked up again next time.
    if (!_backFillCfg) _backFillCfg = PromotedGames::LoadRandom(appConfigProvider);
    DictList dicts;
    if (_backFillCfg) {
        // Store-specific names go first and win when both dictionaries have the same code. A
        // closer code still beats that order: for pt-BR, a general "pt-BR" entry is taken before a
        // store entry "pt". The list points into _backFillCfg, which must stay unchanged until
        // Localize returns.
        auto it = _backFillCfg->LocalizedAppNameStores.find(Config::TargetStore::StoreId);
        if (it != _backFillCfg->LocalizedAppNameStores.end()) dicts.push_back(&it->second);
        dicts.push_back(&_backFillCfg->LocalizedAppName);
    }
    std::string name;
    label->text = _localizator.Localize(dicts, name) ? name : "Can't localize AppName";
}

engine::Routine CrossPromoAdsWindowFullScreen::Progress() {
    float duration = ProgressDuration();
    engine::Button* close = _closeButton.Get();
    if (close) {
        close->transform().SetLocalScale({0, 0, 1});
        close->interactable = false;  // a scale-0 button could still be clicked from code
    }
    if (engine::Image* bar = _progressBar.Get()) {
        bar->SetAlpha(kBarAlphaWhileFilling);
        bar->SetFillAmount(0);
    }

    // Everything below waits for the bar to fill, so the close button cannot be enabled early.
    co_await Animate::DoRealTime(duration, [this](float, float progress) {
        if (engine::Image* bar = _progressBar.Get()) bar->SetFillAmount(progress);
    });

    _closeReady = true;
    // The button is fetched again instead of reusing the pointer from before the wait, since the
    // object may have been destroyed meanwhile.
    if (engine::Button* button = _closeButton.Get()) button->interactable = true;
    StartCoroutine(Animate::DoRealTime(kBarAlphaTime, [this](float, float progress) {
        if (engine::Image* bar = _progressBar.Get()) bar->SetAlpha(progress);
    }));
    StartCoroutine(Animate::DoRealTime(kCloseGrowTime, [this](float, float progress) {
        float s = BackOut(progress);
        if (engine::Button* button = _closeButton.Get())
            button->transform().SetLocalScale({s, s, 1});
        // Overshoot means scale 1 is first passed long before the end, so completion is judged by
        // progress, not by size.
        if (progress >= 1) _closeGrown = true;
    }));
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
