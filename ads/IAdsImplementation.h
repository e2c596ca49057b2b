#pragma once
// One ad network as the ads service drives it. The service calls Init once (before anything but
// the three identifying properties), then the show, banner and query operations; every show
// calls its callback exactly once. "Real ads" are every implementation except the backfill and
// the cross promotion, which show the maker's own windows and need no network.

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class IAdsImplementation {
public:
    virtual ~IAdsImplementation() = default;

    // "Admob", "Yandex", "UnityAds", "BackFill", "CrossPromo": used in logs and developer tools.
    virtual std::string ImplId() const = 0;
    // Free text for developer tools (network and version).
    virtual std::string Description() const = 0;
    // Matched against the remote priority list: "admob", "yandex_standalone", ...
    virtual std::string PriorityId() const = 0;
    // Prepares the listed ad types. Called once.
    virtual void Init(const std::vector<AdsType>& types) = 0;
    // Shows a rewarded ad; callback(true) once when the reward was earned, else callback(false).
    virtual void ShowReward(std::function<void(bool)> callback) = 0;
    virtual void ShowRewardedInterstitial(std::function<void(bool)> callback) = 0;
    // Shows an interstitial; callback once when it is over or failed.
    virtual void ShowInterstitial(std::function<void()> callback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Banner size on screen in pixels; (0, 0) when none is shown.
    virtual engine::Vec2 GetBannerSize() = 0;
    // While true the implementation must not show app-open ads.
    virtual bool AppOpen_IsPaused() const = 0;
    virtual void SetAppOpen_IsPaused(bool paused) = 0;
    // Raised just before an app-open ad covers the screen / after it closed.
    virtual engine::Event<>& AppOpen_OnBeforeShow() = 0;
    virtual engine::Event<>& AppOpen_OnAfterClose() = 0;
    // An ad of this type is loaded and may be shown now.
    virtual bool IsReadyForShow(AdsType type) = 0;
    // An ad of this type is on screen now (Banner: its banner is shown).
    virtual bool IsExecutionNow(AdsType type) = 0;
    virtual void Dispose() = 0;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
