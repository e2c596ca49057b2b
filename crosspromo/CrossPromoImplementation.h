#pragma once
// CrossPromoImplementation: an ad implementation that serves every request with the maker's
// own promotion windows of the cross-promotion view. Not a real ad network: it needs no
// network, takes no part in the remote priority and is ready exactly for the ad types it was
// initialised with. The ads service's store steps use the backfill instead; this one is for
// builds that promote the maker's games in place of every network.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/IAdsImplementation.h"
#include "engine/core/Object.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CrossPromoAdsView;

class CrossPromoImplementation : public AdsService::IAdsImplementation {
public:
    // Keeps the view (as a weak handle).
    explicit CrossPromoImplementation(CrossPromoAdsView* crossPromoAdsView);

    // "CrossPromo".
    std::string ImplId() const override;
    // "Not supported".
    std::string Description() const override;
    // "crosspromo".
    std::string PriorityId() const override;
    // Keeps the list and prepares the view's windows.
    void Init(const std::vector<AdsService::AdsType>& types) override;
    // Forwarded to the view; a missing view reports false / done at once.
    void ShowReward(std::function<void(bool)> callback) override;
    void ShowRewardedInterstitial(std::function<void(bool)> callback) override;
    void ShowInterstitial(std::function<void()> callback) override;
    void ShowBanner() override;
    void HideBanner() override;
    engine::Vec2 GetBannerSize() override;
    // Always false; setting it is ignored.
    bool AppOpen_IsPaused() const override;
    void SetAppOpen_IsPaused(bool paused) override;
    // Subscribable, never raised.
    engine::Event<>& AppOpen_OnBeforeShow() override;
    engine::Event<>& AppOpen_OnAfterClose() override;
    // True when the type was in the Init list.
    bool IsReadyForShow(AdsService::AdsType type) override;
    // The view has a window of that type open.
    bool IsExecutionNow(AdsService::AdsType type) override;
    // Nothing to free.
    void Dispose() override;

private:
    engine::Ref<CrossPromoAdsView> _crossPromoAdsView;
    std::optional<std::vector<AdsService::AdsType>> _initedAdsTypes;
    engine::Event<> _appOpenOnBeforeShow;
    engine::Event<> _appOpenOnAfterClose;
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
