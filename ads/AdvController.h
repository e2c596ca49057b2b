#pragma once
// The game-side ads facade: the only way the game reaches ads. One facade survives scene loads
// (the first one to start; later copies remove themselves). It gets the ads service from the
// container and turns the game's wishes into service calls, logging each with "Ads.":
// banners on/off, whether a rewarded video is ready, paying for a hint with a rewarded video
// (closing and, on success, reopening the hint dialog through IHintDialog), interstitials.
// Every time a facade starts (each load of its scene) it asks for the banner once more.
// Without an ads service every request ends at once (callbacks still run). Main thread only.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VantaSubmodules::VantaCommon::AdsService {

class IAdsService;

class AdvController : public engine::Component {
public:
    // Injection: the ads service.
    void Construct(IAdsService* adsService);
    // Registers the first facade (surviving scene loads) or removes this copy; asks for banners.
    void Start() override;

    // The registered facade, or nullptr.
    static AdvController* instance();
    // The service's interstitial cooldown is running.
    bool IsInterstitialOnCooldown() const;

    // "Ads.ShowHideBanner - True|False"; ShowBanners or HideBanners.
    void ShowHideBanner(bool show);
    // The service has a rewarded video ready.
    bool RewardIsReady();
    // "Ads.ShowRewarded"; a rewarded video without a callback.
    void ShowRewardedVideo();
    // "Ads.ShowInterstitial"; skipped with a log line during the cooldown.
    void ShowInterstitial();
    // "Ads.SetRewardAndCloseAdsWindow"; closes the hint dialog, shows a rewarded video and, when
    // it was completed, reopens the dialog and shows the hint.
    void SetRewardAndCloseAdsWindow();
    // "Ads.ShowInterstitialWithLoading"; an interstitial, then closeCallback (always, once).
    void ShowInterstitialWithLoading(std::function<void()> closeCallback);

    static void Describe(engine::TypeBuilder<AdvController>& t);

private:
    engine::Routine ShowBannerOnStart();

    IAdsService* _adsService = nullptr;  // owned by the container, which outlives every scene
    static engine::Ref<AdvController> _instance;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
