/*
 * Stands in for real ads when a test checks layout around a banner. The test sets the banner size,
 * hands the service to the resolver and installs that in the engine, so injected components read
 * the size through IAdsService. Changing the size announces nothing: the test raises the banner
 * event itself. Full-screen ads are never ready, and requests for them are answered inside the
 * call.
 */
#pragma once
// An ads service that only has a banner of a settable size, and a resolver that hands it to
// the components injected with it: for tests of what makes room for the banner.

#include <typeindex>

#include "ads/IAdsService.h"
#include "engine/core/Registry.h"

namespace testing_support {

using VantaSubmodules::VantaCommon::AdsService::AdsType;
using VantaSubmodules::VantaCommon::AdsService::IAdsService;
using VantaSubmodules::VantaCommon::AdsService::Suspender;

class BannerOnlyService : public IAdsService {
public:
    engine::Vec2 banner{0, 0};
    engine::Event<> bannerEvent;
    engine::Event<>& OnBannerStateUpdated() override { return bannerEvent; }
    void Init(const std::vector<AdsType>&) override {}
    void ShowReward(std::function<void(bool)> cb) override { cb(false); }
    void ShowRewardedInterstitial(std::function<void(bool)> cb) override { cb(false); }
    void ShowInterstitial(std::function<void()> cb) override { cb(); }
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override {}
    void HideBanners() override {}
    // A height of 0 means no banner; the width doesn't count.
    bool IsBannerShowed() const override { return banner.y > 0; }
    bool IsBannerPaused() const override { return false; }
    engine::Vec2 GetBannerSize() override { return banner; }
    void Pause(AdsType, Suspender) override {}
    void Resume(AdsType, Suspender) override {}
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    bool IsReadyForShow(AdsType) override { return false; }
    bool IsReadyForShow_RealAd(AdsType) override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return false; }
};

class OneServiceResolver : public engine::IResolver {
public:
    explicit OneServiceResolver(IAdsService* s) : _s(s) {}
    void* Resolve(std::type_index type) override {
        // Any other type gets null. The pointer leaves as an IAdsService*, so the receiver must
        // cast the void* back to exactly that type.
        return type == typeid(IAdsService) ? _s : nullptr;
    }

private:
    IAdsService* _s;
};

}  // namespace testing_support
