#pragma once
// The last-resort ad implementation: fills every ad slot with the maker's own cross-promotion
// windows. It needs no network, loads nothing and is ready for exactly the ad types it was
// initialised with. It does not draw anything itself; the cross-promotion view does.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/IAdsImplementation.h"
#include "engine/core/Object.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {
class CrossPromoAdsView;
}

namespace VantaSubmodules::VantaCommon::AdsService {

// Creates the backfill over the given cross-promotion view (kept as a weak handle; a view that
// is missing or later destroyed makes every show report "not shown" through its callback).
std::shared_ptr<IAdsImplementation> CreateBackFillImplementation(
    CrossPromo::CrossPromoAdsView* crossPromoAdsView);

class BackFillImplementation : public IAdsImplementation {
public:
    // Keeps the view.
    explicit BackFillImplementation(CrossPromo::CrossPromoAdsView* crossPromoAdsView);

    // "BackFill".
    std::string ImplId() const override;
    // The empty text.
    std::string Description() const override;
    // "backfill".
    std::string PriorityId() const override;
    // Keeps the list, prepares the view's windows and logs the device's promotion language.
    void Init(const std::vector<AdsType>& types) override;
    // Opens a reward window; callback(true) when it was closed with its close button.
    void ShowReward(std::function<void(bool)> callback) override;
    // Opens a rewarded-interstitial window; callback as for ShowReward.
    void ShowRewardedInterstitial(std::function<void(bool)> callback) override;
    // Opens an interstitial window; callback once when it closes.
    void ShowInterstitial(std::function<void()> callback) override;
    // Shows / hides the view's banner windows.
    void ShowBanner() override;
    void HideBanner() override;
    // The shown banner window's size in pixels; (0, 0) when none.
    engine::Vec2 GetBannerSize() override;
    // Always false; setting it is ignored.
    bool AppOpen_IsPaused() const override;
    void SetAppOpen_IsPaused(bool paused) override;
    // Subscribable, never raised.
    engine::Event<>& AppOpen_OnBeforeShow() override;
    engine::Event<>& AppOpen_OnAfterClose() override;
    // True once Init has run with this type in its list.
    bool IsReadyForShow(AdsType type) override;
    // A window of this type is open in the view.
    bool IsExecutionNow(AdsType type) override;
    // Nothing to free.
    void Dispose() override;

private:
    CrossPromo::CrossPromoAdsView* View() const;

    engine::Ref<CrossPromo::CrossPromoAdsView> _crossPromoAdsView;
    std::optional<std::vector<AdsType>> _initedAdsTypes;
    engine::Event<> _appOpenOnBeforeShow;
    engine::Event<> _appOpenOnAfterClose;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
