#pragma once
// The three Yandex units. Full-screen units reload Yandex_waitLoadAfterNormalSeconds after a
// close and Yandex_waitLoadAfterErrorSeconds after a failure (one reload pending at a time);
// the banner sizes itself from the device diagonal (50 dp up to 6.5 inches, else 100 dp) and,
// once it has loaded, replaces itself with a fresh banner every refreshRate seconds of game
// time while it is meant to be on screen. Events arrive on the SDK's thread and are handed to
// the main thread.
//
//  YandexInterstitial  "Yandex - Interstitial"  callback without argument
//  YandexReward        "Yandex - Reward"        bool callback; a reward up to 0.25 s after the
//                                                close counts
//  YandexBanner        "Yandex - Banner"        top centre, refreshed every 60 s of game time

#include <functional>
#include <memory>
#include <string>

#include "ads/AdsTypes.h"
#include "ads/adapters/NetworkAdUnit.h"
#include "engine/core/Math.h"
#include "framework/MobileStoreConfig.h"
#include "sdk/yandex/YandexMobileAds.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class ScreenUtilsExtensions {
public:
    // dp times the SDK's screen scale, truncated.
    static int ConvertDpToPixels(int dp);
};

class YandexInterstitial : public NetworkAdUnit {
public:
    YandexInterstitial() : NetworkAdUnit(AdsType::Interstitial) {}
    void Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
              const Config::AppConfig& appConfig) override;
    bool IsReadyToShow() override { return _interstitialAd && _interstitialAd->IsLoaded(); }
    bool IsExecutingNow() override { return _isShowing; }
    void Dispose() override {}
    void Show(std::function<void()> callback);

private:
    void LoadAd();
    // Load answers carry their request number: stale and repeated answers are dropped.
    void OnLoaded(unsigned request);
    void OnFailedToLoad(unsigned request, std::string message);
    void OnDismissed();
    void OnFailedToShow(std::string message);
    void RequestNewAdAfter(int seconds);

    Config::MobileStoreConfig _mobileStoreConfig;
    std::shared_ptr<sdk::yandex::Interstitial> _interstitialAd;
    bool _isShowing = false;
    std::function<void()> _onClose;
    unsigned _loadRequest = 0, _answeredRequest = 0;
};

class YandexReward : public NetworkAdUnit {
public:
    YandexReward() : NetworkAdUnit(AdsType::Reward) {}
    void Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
              const Config::AppConfig& appConfig) override;
    bool IsReadyToShow() override { return _rewardedAd && _rewardedAd->IsLoaded(); }
    bool IsExecutingNow() override { return _isShowing; }
    void Dispose() override {}
    void Show(std::function<void(bool)> callback);

private:
    void LoadAd();
    void OnLoaded(unsigned request);
    void OnFailedToLoad(unsigned request, std::string message);
    void OnRewarded();
    void OnDismissed();
    void HandleOnClose();
    void OnFailedToShow(std::string message);
    void RequestNewAdAfter(int seconds);

    Config::MobileStoreConfig _mobileStoreConfig;
    std::shared_ptr<sdk::yandex::RewardedAd> _rewardedAd;
    bool _isPlayerEarnReward = false;
    bool _isShowing = false;
    std::function<void(bool)> _onClose;
    unsigned _loadRequest = 0, _answeredRequest = 0;
};

class YandexBanner : public NetworkAdUnit {
public:
    YandexBanner() : NetworkAdUnit(AdsType::Banner) {}
    void Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
              const Config::AppConfig& appConfig) override;
    bool IsReadyToShow() override { return _isLoaded; }
    bool IsExecutingNow() override { return _isShowingNominaly; }
    void Dispose() override;
    void Show();
    void Hide();
    // The last computed size (also while hidden); (0, 0) before the first load.
    engine::Vec2 GetBannerSize();
    // 50 dp up to a 6.5-inch diagonal, else 100 dp.
    static int GetBannerHeightForDevice();
    static int GetScreenWidthDp();
    static sdk::yandex::AdPosition ConvertBannerPos_Vanta2Yandex(BannerPos pos);

    float refreshRate = 60;
    bool HasView() const { return _banner != nullptr; }
    bool IsRefreshing() const { return _reloadingBanner.IsRunning(); }

private:
    void LoadAd();
    void OnLoaded(unsigned request);
    void OnFailedToLoad(unsigned request, std::string message);
    void RequestNewAdAfter(int seconds);
    void RefreshBannerLoop(float seconds);
    engine::Routine RefreshingBanner(float updatingTime);
    void UpdateExistsBanner();
    void DestroyView();

    Config::MobileStoreConfig _mobileStoreConfig;
    std::shared_ptr<sdk::yandex::Banner> _banner;
    Framework::CoroutineHandle _reloadingBanner;
    engine::Vec2 _bannerMaxPixelSize{0, 0};
    bool _isShowingNominaly = false;
    bool _isLoaded = false;
    unsigned _loadRequest = 0, _answeredRequest = 0;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
