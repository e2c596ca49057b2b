#pragma once
// The Unity Ads network adapter over the Unity Ads SDK stand-in (sdk/unityads).
//
// Checklist
//   formats        interstitial, rewarded, banner (top centre); no rewarded interstitial (a
//                  not-implemented exception) and no app open
//   start-up gates the device reports a network (checked at once, then every 0.5 s); no
//                  consent gate
//   SDK start      once per process (a second start throws "UnityAds init error!"); completion
//                  from the SDK's listener or a per-frame poll, whichever comes first, runs once
//   retry delays   UnityAds_waitLoadAfterNormalSeconds (1 s) after a close,
//                  UnityAds_waitLoadAfterErrorSeconds (15 s) after a failed load or show
//   threads        load, show and banner callbacks are handed to the main thread; the
//                  initialisation listener is not (its completion is guarded)
//   identity       "UnityAds", "Standalone " + SDK version, priority key "unityads_standalone"

#include <memory>
#include <set>
#include <vector>

#include "ads/IAdsImplementation.h"
#include "ads/adapters/AWaitFor.h"
#include "ads/adapters/unityads/UnityAdsUnits.h"
#include "framework/AppConfig.h"
#include "framework/CoroutineHandle.h"

namespace engine::di {
class Container;
}

namespace VantaSubmodules::VantaCommon::AdsService {

class UnityAdsImplementation : public IAdsImplementation {
public:
    explicit UnityAdsImplementation(engine::di::Container* container);
    ~UnityAdsImplementation() override;

    std::string ImplId() const override { return "UnityAds"; }
    std::string Description() const override;
    std::string PriorityId() const override { return "unityads_standalone"; }
    void Init(const std::vector<AdsType>& types) override;
    void ShowReward(std::function<void(bool)> callback) override { _reward->Show(std::move(callback)); }
    // Throws std::logic_error: this network has no rewarded interstitials.
    void ShowRewardedInterstitial(std::function<void(bool)> callback) override;
    void ShowInterstitial(std::function<void()> callback) override { _interstitial->Show(std::move(callback)); }
    void ShowBanner() override { _banner->Show(); }
    void HideBanner() override { _banner->Hide(); }
    engine::Vec2 GetBannerSize() override { return _banner->GetBannerSize(); }
    bool AppOpen_IsPaused() const override { return false; }
    void SetAppOpen_IsPaused(bool) override {}
    engine::Event<>& AppOpen_OnBeforeShow() override { return _onBeforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return _onAfterClose; }
    bool IsReadyForShow(AdsType type) override;
    bool IsExecutionNow(AdsType type) override;
    void Dispose() override;

    static int State() { return _state; }
    static void ResetStateForTests() { _state = 0; }
    const std::vector<std::shared_ptr<NetworkAdUnit>>& Ads() const { return _ads; }
    UnityAdsInterstitial& Interstitial() { return *_interstitial; }
    UnityAdsReward& Reward() { return *_reward; }
    UnityAdsBanner& Banner() { return *_banner; }

    // The SDK's initialisation listener (held by the SDK weakly).
    class Listener;

private:
    void InitAds();
    void InitUnityAds(std::function<void()> onFinish);
    void OnInitializationComplete();
    engine::Routine CorInitWait();

    std::shared_ptr<UnityAdsInterstitial> _interstitial;
    std::shared_ptr<UnityAdsReward> _reward;
    std::shared_ptr<UnityAdsBanner> _banner;
    std::vector<std::shared_ptr<NetworkAdUnit>> _ads;
    engine::di::Container* _diContainer = nullptr;
    Config::AppConfig _appConfig;
    Config::MobileStoreConfig _mobileStoreConfig;
    engine::Ref<Framework::GlobalCoroutinePlayer> _coroutinePlayer;
    Framework::IMainThreadExecutor* _mainThreadExecutor = nullptr;
    mutable std::string _version_val;
    bool _isInitedAready = false;
    std::function<void()> _onFinish;
    std::set<AdsType> _types;
    WaitForInternetReachability _networkWait;
    Framework::CoroutineHandle _initWait;
    std::shared_ptr<Listener> _listener;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::Event<> _onBeforeShow, _onAfterClose;
    static inline int _state = 0;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
