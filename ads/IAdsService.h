#pragma once
// What the rest of the system sees of the ads service. Every show takes a callback that is
// called exactly once, also when nothing could be shown (rewarded kinds then report false).
// A suspender is any object, compared by identity.

#include <functional>
#include <memory>
#include <vector>

#include "ads/AdsTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class IAdsImplementation;

class IAdsService {
public:
    virtual ~IAdsService() = default;
    // Raised on the main thread whenever a banner is shown, hidden or swapped.
    virtual engine::Event<>& OnBannerStateUpdated() = 0;
    virtual void Init(const std::vector<AdsType>& types) = 0;
    virtual void ShowReward(std::function<void(bool)> callback) = 0;
    virtual void ShowRewardedInterstitial(std::function<void(bool)> callback) = 0;
    virtual void ShowInterstitial(std::function<void()> callback) = 0;
    virtual bool IsInterstitialOnCooldown() const = 0;
    virtual void ShowBanners() = 0;
    virtual void HideBanners() = 0;
    virtual bool IsBannerShowed() const = 0;
    virtual bool IsBannerPaused() const = 0;
    virtual engine::Vec2 GetBannerSize() = 0;
    virtual void Pause(AdsType type, Suspender suspender) = 0;
    virtual void Resume(AdsType type, Suspender suspender) = 0;
    virtual bool SupportedInThisPlatform() const = 0;
    virtual bool SupportedInThisPlatform(AdsType type) const = 0;
    virtual bool IsReadyForShow(AdsType type) = 0;
    virtual bool IsReadyForShow_RealAd(AdsType type) = 0;
    virtual bool IsAnyFullscreenAdsShowing() const = 0;
};

// The built list of implementations, for the developer tools.
class IAdsDebugInfo {
public:
    virtual ~IAdsDebugInfo() = default;
    virtual const std::vector<std::shared_ptr<IAdsImplementation>>& Implementations() const = 0;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
