#pragma once
// The AdMob network adapter over the Google Mobile Ads SDK stand-in (sdk/admob).
//
// Checklist
//   formats        interstitial, rewarded, rewarded interstitial (idle: the game does not ask
//                  for it), banner (top, adaptive, loaded hidden, never refreshed), app open
//                  (with Admob_useAppOpen; shown on return to the foreground unless paused)
//   start-up gates the device reports a network (checked at once, then every 0.5 s), then the
//                  consent SDK says ads may be requested (the same); no time limit
//   SDK start      once per process (a second start throws "AdMob init error!"); units are
//                  initialised when the SDK reports completion
//   retry delays   Admob_waitLoadAfterNormalSeconds (1 s) after a close,
//                  Admob_waitLoadAfterErrorSeconds (15 s) after a failed load or open; no limit
//   threads        every SDK callback is handed to the main thread before it touches state
//   identity       "Admob", "AdMob 8.5.1 (UA 3.8.0)", priority key "admob"

#include <memory>
#include <set>
#include <vector>

#include "ads/IAdsImplementation.h"
#include "ads/adapters/AWaitFor.h"
#include "ads/adapters/admob/AdmobUnits.h"
#include "framework/AppConfig.h"

namespace engine::di {
class Container;
}

namespace VantaSubmodules::VantaCommon::AdsService {

class AdmobImplementation : public IAdsImplementation {
public:
    // Waits while the consent SDK says ads may not be requested yet.
    class WaitForCanRequestAds : public AWaitFor {
    public:
        WaitForCanRequestAds();
    };

    // Creates the five units and takes the configuration from the container's provider.
    explicit AdmobImplementation(engine::di::Container* container);

    std::string ImplId() const override { return "Admob"; }
    std::string Description() const override { return "AdMob 8.5.1 (UA 3.8.0)"; }
    std::string PriorityId() const override { return "admob"; }
    // Resolves host and executor, then the network gate, the consent gate and InitAds.
    void Init(const std::vector<AdsType>& types) override;
    void ShowReward(std::function<void(bool)> callback) override { _reward->Show(std::move(callback)); }
    void ShowRewardedInterstitial(std::function<void(bool)> callback) override {
        _rewardedInterstitial->Show(std::move(callback));
    }
    void ShowInterstitial(std::function<void()> callback) override { _interstitial->Show(std::move(callback)); }
    void ShowBanner() override { _banner->Show(); }
    void HideBanner() override { _banner->Hide(); }
    engine::Vec2 GetBannerSize() override { return _banner->GetBannerSize(); }
    bool AppOpen_IsPaused() const override { return _appOpen->IsPaused(); }
    void SetAppOpen_IsPaused(bool paused) override { _appOpen->SetIsPaused(paused); }
    engine::Event<>& AppOpen_OnBeforeShow() override { return _appOpen->OnBeforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return _appOpen->OnAfterClose; }
    // The first initialised unit of that type is ready (an editor-only line when several are).
    bool IsReadyForShow(AdsType type) override;
    // Some initialised unit of that type is showing.
    bool IsExecutionNow(AdsType type) override;
    void Dispose() override;

    // The SDK start state shared by every instance: 0 not started, 1 starting, 2 started.
    static int State() { return _state; }
    // Puts the start state back to 0 (tests that start the SDK again in one process).
    static void ResetStateForTests() { _state = 0; }

    // Inspection.
    const std::vector<std::shared_ptr<NetworkAdUnit>>& Ads() const { return _ads; }
    AdmobInterstitial& Interstitial() { return *_interstitial; }
    AdmobReward& Reward() { return *_reward; }
    AdmobRewardedInterstitial& RewardedInterstitial() { return *_rewardedInterstitial; }
    AdmobBanner& Banner() { return *_banner; }
    AdmobAppOpen& AppOpen() { return *_appOpen; }

private:
    void InitAds();
    void InitAdmob(std::function<void()> onFinish);

    std::shared_ptr<AdmobInterstitial> _interstitial;
    std::shared_ptr<AdmobReward> _reward;
    std::shared_ptr<AdmobRewardedInterstitial> _rewardedInterstitial;
    std::shared_ptr<AdmobBanner> _banner;
    std::shared_ptr<AdmobAppOpen> _appOpen;
    std::vector<std::shared_ptr<NetworkAdUnit>> _ads;
    engine::di::Container* _diContainer = nullptr;
    engine::Ref<Framework::GlobalCoroutinePlayer> _coroutinePlayer;
    Framework::IMainThreadExecutor* _mainThreadExecutor = nullptr;
    Config::AppConfig _appConfig;
    std::set<AdsType> _types;
    WaitForCanRequestAds canRequestAds;
    WaitForInternetReachability internetReachability;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    static inline int _state = 0;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
