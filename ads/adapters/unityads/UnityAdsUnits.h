#pragma once
// The three Unity Ads units. A full-screen unit counts as not ready from the moment Show is
// called; it reloads UnityAds_waitLoadAfterNormalSeconds after a close and
// UnityAds_waitLoadAfterErrorSeconds after a failure (one reload pending at a time; there is
// no ad object to destroy). The banner loads once; a failed banner load is logged and retried
// after the error delay too (the network's own units do not retry it, which left a game
// without banners for the rest of the run). Listener calls arrive on the SDK's thread and are
// handed to the main thread.
//
//  UnityAdsInterstitial  "UnityAds - Interstitial"  callback without argument
//  UnityAdsReward        "UnityAds - Reward"        bool callback: true only when COMPLETED
//  UnityAdsBanner        "UnityAds - Banner"        top centre; size from the device diagonal

#include <functional>
#include <memory>
#include <string>

#include "ads/AdsTypes.h"
#include "ads/adapters/NetworkAdUnit.h"
#include "engine/core/Math.h"
#include "framework/MobileStoreConfig.h"
#include "sdk/unityads/Advertisement.h"

namespace VantaSubmodules::VantaCommon::AdsService {

// Load and show listener of one placement; the two full-screen units share it.
class UnityAdsFullscreenUnit : public NetworkAdUnit,
                               public sdk::unityads::IUnityAdsLoadListener,
                               public sdk::unityads::IUnityAdsShowListener {
public:
    UnityAdsFullscreenUnit(AdsType type, std::string logName) : NetworkAdUnit(type), _logName(std::move(logName)) {}
    void Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
              const Config::AppConfig& appConfig) override;
    bool IsReadyToShow() override { return _isLoaded; }
    bool IsExecutingNow() override { return _isShowing; }
    void Dispose() override {}
    virtual std::string PlacementId() const = 0;

    // SDK listener calls (SDK thread): they only capture their arguments and hand over.
    void OnUnityAdsAdLoaded(const std::string& placementId) override;
    void OnUnityAdsFailedToLoad(const std::string& placementId, sdk::unityads::UnityAdsLoadError error,
                                const std::string& message) override;
    void OnUnityAdsShowFailure(const std::string& placementId, sdk::unityads::UnityAdsShowError error,
                               const std::string& message) override;
    void OnUnityAdsShowStart(const std::string& placementId) override;
    void OnUnityAdsShowClick(const std::string&) override {}
    void OnUnityAdsShowComplete(const std::string& placementId,
                                sdk::unityads::UnityAdsShowCompletionState state) override;

protected:
    void LoadAd();
    // Marks the unit not ready and asks the SDK to show; false when the SDK call failed.
    bool ShowPlacement();
    void OnLoaded();
    void OnLoadFail(std::string text);
    void OnOpened();
    virtual void OnClosed(bool completed) = 0;
    virtual void OnFailedToOpen(std::string text) = 0;
    void RequestNewAdAfter(int seconds);

    std::string _logName;
    Config::MobileStoreConfig _mobileStoreConfig;
    bool _isLoaded = false;
    bool _isShowing = false;
};

class UnityAdsInterstitial : public UnityAdsFullscreenUnit {
public:
    UnityAdsInterstitial() : UnityAdsFullscreenUnit(AdsType::Interstitial, "UnityAds - Interstitial") {}
    std::string PlacementId() const override { return _mobileStoreConfig.UnityAds_idInterstitial; }
    void Show(std::function<void()> callback);

protected:
    void OnClosed(bool completed) override;
    void OnFailedToOpen(std::string text) override;
    std::function<void()> _callOnClose;
};

class UnityAdsReward : public UnityAdsFullscreenUnit {
public:
    UnityAdsReward() : UnityAdsFullscreenUnit(AdsType::Reward, "UnityAds - Reward") {}
    std::string PlacementId() const override { return _mobileStoreConfig.UnityAds_idReward; }
    void Show(std::function<void(bool)> callback);

protected:
    void OnClosed(bool completed) override;
    void OnFailedToOpen(std::string text) override;
    std::function<void(bool)> _callOnClose;
};

class UnityAdsBanner : public NetworkAdUnit {
public:
    UnityAdsBanner() : NetworkAdUnit(AdsType::Banner) {}
    void Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
              const Config::AppConfig& appConfig) override;
    bool IsReadyToShow() override { return _isLoaded; }
    bool IsExecutingNow() override { return _isShowingNominaly; }
    void Dispose() override {}
    void Show();
    void Hide();
    // (0, 0) when not shown; else (screen width, dpi / 160 x (90 above 6.5 inches, else 50)).
    engine::Vec2 GetBannerSize();
    static sdk::unityads::BannerPosition ConvertBannerPos_Vanta2UnityAds(BannerPos pos);
    bool IsShowingReal() const { return _isShowingReal; }
    float DeviceDiagonalInInches() const { return _deviceDiagonalInInches; }

private:
    void LoadAd();
    void OnLoaded();
    void OnLoadFailed(std::string message);

    Config::MobileStoreConfig _mobileStoreConfig;
    sdk::unityads::BannerPosition _bannerPosition = sdk::unityads::BannerPosition::TOP_CENTER;
    bool _isShowingReal = false;
    bool _isShowingNominaly = false;
    bool _isLoaded = false;
    float _deviceDiagonalInInches = 0;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
