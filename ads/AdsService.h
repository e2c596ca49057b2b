#pragma once
// The ads service: the one place through which the system shows advertising. It owns the ad
// implementations of the build's store and, for each request, picks the first implementation in
// priority order (_usedImplementations) that has an ad of that type ready. The backfill, ready
// for every type it was set up with, stands last and catches what no network serves.
//
// Order of things: Construct (store settings, implementation set) -> Init (the backfill is set
// up at once, banners held back until the game calls ShowBanners, remote priority starts; the
// real networks are set up and put in front when it answers, or set up early on its time-out)
// -> requests and the every-frame step (cooldown in real time, banner priority check in game
// time, a development toggle on B).
//
// Full-screen ads silence game audio and pause the other full-screen types while they cover
// the game; a 10 s watchdog (real time, so a paused game is freed too) ends that state on the
// first tap outside any full-screen ad window if a network never reports its close, and calls the caller's callback then (false
// for the rewarded kinds). Every show calls its callback exactly once, also when nothing could be
// shown (rewarded kinds then report false); a second close reported by an implementation is
// ignored with an error line. Ad types are paused per suspender (compared by identity); a type
// runs again when its last suspender resumes it. Main thread only; no locks.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/IAdsImplementation.h"
#include "ads/IAdsService.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "framework/CoroutineHandle.h"
#include "framework/MobileStoreConfig.h"
#include "framework/StoreId.h"

namespace engine::di {
class Container;
}
namespace VantaSubmodules::VantaCommon::CrossPromo {
class CrossPromoAdsView;
}

namespace engine {
template <class T>
class TypeBuilder;
}

namespace VantaSubmodules::VantaCommon::AdsService {

class AdsService : public engine::Component, public IAdsService, public IAdsDebugInfo {
public:
    using ImplList = std::vector<std::shared_ptr<IAdsImplementation>>;

    // Injection: keeps the container, takes the store settings and builds the implementation set.
    void Construct(engine::di::Container* container);

    // Raised when a banner actually appears, disappears or changes network.
    engine::Event<>& OnBannerStateUpdated() override { return _onBannerStateUpdated; }
    // Sets up the non-real implementations, holds banners back and starts the remote priority.
    void Init(const std::vector<AdsType>& types) override;
    // Shows a rewarded ad from the first ready implementation; callback(false) at once when the
    // type is paused or nothing is ready, else the implementation's result after the close.
    void ShowReward(std::function<void(bool)> callback) override;
    void ShowRewardedInterstitial(std::function<void(bool)> callback) override;
    // Shows an interstitial; callback at once when paused, on cooldown (logged) or not ready.
    void ShowInterstitial(std::function<void()> callback) override;
    // The interstitial cooldown is running.
    bool IsInterstitialOnCooldown() const override { return _interstitialTimer > 0; }
    // Resume(Banner) / Pause(Banner) with the game's own token.
    void ShowBanners() override;
    void HideBanners() override;
    // A banner is actually shown.
    bool IsBannerShowed() const override { return _isBannerShowedFactualy; }
    // Banner has a pause entry.
    bool IsBannerPaused() const override;
    // Size of the banner on screen; (0, 0) when none.
    engine::Vec2 GetBannerSize() override;
    // Pauses type on behalf of suspender (compared by identity).
    void Pause(AdsType type, Suspender suspender) override;
    // Withdraws suspender's pause; the type runs again when no suspender is left.
    void Resume(AdsType type, Suspender suspender) override;
    // Always true.
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    // Some used implementation has that type ready (a real network, for the _RealAd form).
    bool IsReadyForShow(AdsType type) override;
    bool IsReadyForShow_RealAd(AdsType type) override;
    // Between full-screen start and end, or some used implementation shows an app-open ad.
    bool IsAnyFullscreenAdsShowing() const override;
    // Every implementation built for this store, in build order.
    const ImplList& Implementations() const override { return _implementations; }

    // The every-frame step.
    void Update() override;

    // Priority of a used implementation: n for the first of n, 1 for the last. Throws
    // std::invalid_argument for none and for one that is not used.
    int GetPriority(const std::shared_ptr<IAdsImplementation>& impl) const;
    // Replaces the banner with the best ready one when that ranks higher than the shown one.
    void CheckAndSelectBannerByPriority();

    // --- inspection and tests ---
    const ImplList& UsedImplementations() const { return _usedImplementations; }
    const ImplList& UnusedImplementations() const { return *_unusedImplementations; }
    float InterstitialTimer() const { return _interstitialTimer; }
    const Config::MobileStoreConfig& StoreConfig() const { return _mobileStoreConfig; }
    // Whether type is paused by suspender.
    bool IsPausedBy(AdsType type, Suspender suspender) const;
    bool IsPaused(AdsType type) const { return _paused.count(type) != 0; }
    // Replaces the built implementations before Init (tests drive the service with doubles).
    void SetImplementations(ImplList implementations) {
        _implementations = std::move(implementations);
    }
    // The stores whose settings come from the configuration document.
    const std::vector<Config::StoreId>& MobileStores() const { return _mobileStores; }
    // Takes the settings of storeId (the build's store in Construct).
    void SelectStoreConfig(Config::StoreId storeId);

    static void Describe(engine::TypeBuilder<AdsService>& t);

private:
    void SetUp(const std::shared_ptr<IAdsImplementation>& impl, const std::vector<AdsType>& types);
    std::shared_ptr<IAdsImplementation> FirstReady(AdsType type) const;
    void ShowRewardKind(AdsType type, std::function<void(bool)> callback);
    void FullscreenStart();
    void FullscreenEnd();
    engine::Routine WaitForCloseAds();
    void SetGameAudioPaused(bool paused);
    void ShowBannersNow();
    void HideBannersNow();
    void OnAppOpenBeforeShow();
    void OnAppOpenAfterClose();

    engine::Ref<CrossPromo::CrossPromoAdsView> _crossPromoAdsView;
    ImplList _implementations;
    std::shared_ptr<ImplList> _unusedImplementations = std::make_shared<ImplList>();
    ImplList _usedImplementations;
    float _interstitialTimer = 0;
    float _checkBannerTimer = 0;
    engine::di::Container* _diContainer = nullptr;
    Config::MobileStoreConfig _mobileStoreConfig;
    bool _isBannerShowedFactualy = false;
    engine::Event<> _onBannerStateUpdated;
    std::map<AdsType, std::set<Suspender>> _paused;
    bool _isAnyFullscreenAdsShowing = false;
    // Private suspender tokens: each one's address is the token.
    const char _debugBannerKey = 0, _otherFullscreenAdIsShowingNow = 0, _appOpenShowingNow = 0,
               _bannerGeneralPermission = 0;
    const std::vector<Config::StoreId> _mobileStores = {
        Config::StoreId::STORE_GOOGLEPLAY,   Config::StoreId::STORE_APPSTORE,
        Config::StoreId::STORE_HUAWEI,       Config::StoreId::STORE_YANDEX,
        Config::StoreId::STORE_DISTRIBUTION, Config::StoreId::STORE_CRAZY};
    Framework::CoroutineHandle clickWaitForCloseAds;
    // Ends the show in progress as failed (the watchdog); empty when none is in progress.
    std::function<void()> _abandonShow;
    bool _initialized = false;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
