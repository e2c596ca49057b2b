#pragma once
// The five AdMob ad units, one per ad type. Each keeps at most one loaded ad, shows it on
// demand and loads the next one after a fixed delay (Admob_waitLoadAfterNormalSeconds after a
// close, Admob_waitLoadAfterErrorSeconds after a failure; one reload pending at a time). Every
// SDK callback is handed to the main thread before it touches the unit. Log lines go through
// the unit's name ("Admob - Reward - OnLoaded").
//
//  AdmobInterstitial          "Admob - Interstitial"          callback without argument
//  AdmobReward                "Admob - Reward"                bool callback; a reward that comes
//                                                              up to 0.25 s after the close counts
//  AdmobRewardedInterstitial  "Admob - RewardedInterstitial"  bool callback, no reward wait
//  AdmobBanner                "Admob - Banner"                loaded hidden; never refreshed
//  AdmobAppOpen               "Admob - AppOpen"               only with Admob_useAppOpen; shown
//                                                              when the app returns to the
//                                                              foreground, unless paused
// A Show on a unit that is not ready does nothing (the callback is not called). Main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsTypes.h"
#include "ads/adapters/NetworkAdUnit.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "framework/MobileStoreConfig.h"
#include "sdk/admob/GoogleMobileAds.h"

namespace VantaSubmodules::VantaCommon::AdsService {

// The life cycle the full-screen units share: load, hold, show, reload.
template <class Ad>
class AdmobFullscreenUnit : public NetworkAdUnit {
public:
    AdmobFullscreenUnit(AdsType type, std::string logName) : NetworkAdUnit(type), _logName(std::move(logName)) {}

    void Init(Framework::GlobalCoroutinePlayer* coroutinePlayer, Framework::IMainThreadExecutor* executor,
              const Config::AppConfig& appConfig) override;
    // An ad is held and the SDK says it can be shown.
    bool IsReadyToShow() override { return _ad && _ad->CanShowAd(); }
    // The SDK reported the ad opened and it has not closed yet.
    bool IsExecutingNow() override { return _isShowing; }
    void Dispose() override { DestroyAd(); }
    // The identifier this unit loads.
    virtual std::string AdUnitId() const = 0;
    bool HoldsAd() const { return _ad != nullptr; }

protected:
    virtual void LoadAd();
    // Asks the SDK for an ad of this unit's kind; the answer comes through AdLoadCallback.
    virtual void RequestAd(const sdk::admob::AdRequest& request,
                           std::function<void(std::shared_ptr<Ad>, std::optional<sdk::admob::LoadAdError>)> cb) = 0;
    // The answer to load request number request; answers to earlier requests and repeated
    // answers are dropped (a repeat must not replace or destroy the ad being shown).
    void AdLoadCallback(unsigned request, std::shared_ptr<Ad> ad, std::string error);
    void SubscribeOpeningCallbacks();
    void UnSubscribeOpeningCallbacks();
    virtual void OnOpened();
    virtual void OnFailedToOpen(std::string message) = 0;
    virtual void OnClosed() = 0;
    void DestroyAd();
    void RequestNewAdAfter(int seconds);
    // The failed-to-open path when the SDK's show call itself failed.
    void ShowCallFailed() { OnFailedToOpen("the show call failed"); }

    std::string _logName;
    Config::MobileStoreConfig _mobileStoreConfig;
    std::shared_ptr<Ad> _ad;
    bool _isShowing = false;
    unsigned long long _openedToken = 0, _failedToken = 0, _closedToken = 0;
    unsigned _loadRequest = 0, _answeredRequest = 0;
};

class AdmobInterstitial : public AdmobFullscreenUnit<sdk::admob::InterstitialAd> {
public:
    AdmobInterstitial() : AdmobFullscreenUnit(AdsType::Interstitial, "Admob - Interstitial") {}
    std::string AdUnitId() const override { return _mobileStoreConfig.Admob_idInterstitial; }
    void Show(std::function<void()> onClose);

protected:
    void RequestAd(const sdk::admob::AdRequest& request,
                   std::function<void(std::shared_ptr<sdk::admob::InterstitialAd>,
                                      std::optional<sdk::admob::LoadAdError>)> cb) override;
    void OnFailedToOpen(std::string message) override;
    void OnClosed() override;
    std::function<void()> _onClose;
};

class AdmobReward : public AdmobFullscreenUnit<sdk::admob::RewardedAd> {
public:
    AdmobReward() : AdmobFullscreenUnit(AdsType::Reward, "Admob - Reward") {}
    std::string AdUnitId() const override { return _mobileStoreConfig.Admob_idReward; }
    void Show(std::function<void(bool)> onClose);

protected:
    void RequestAd(const sdk::admob::AdRequest& request,
                   std::function<void(std::shared_ptr<sdk::admob::RewardedAd>,
                                      std::optional<sdk::admob::LoadAdError>)> cb) override;
    void OnEarnedReward();
    void OnFailedToOpen(std::string message) override;
    void OnClosed() override;
    void HandleOnClose();
    std::function<void(bool)> _onClose;
    bool _isPlayerEarnReward = false;
};

class AdmobRewardedInterstitial : public AdmobFullscreenUnit<sdk::admob::RewardedInterstitialAd> {
public:
    AdmobRewardedInterstitial() : AdmobFullscreenUnit(AdsType::RewardedInterstitial, "Admob - RewardedInterstitial") {}
    std::string AdUnitId() const override { return _mobileStoreConfig.Admob_idRewardInterstitial; }
    void Show(std::function<void(bool)> onClose);

protected:
    void RequestAd(const sdk::admob::AdRequest& request,
                   std::function<void(std::shared_ptr<sdk::admob::RewardedInterstitialAd>,
                                      std::optional<sdk::admob::LoadAdError>)> cb) override;
    void OnEarnedReward();
    void OnFailedToOpen(std::string message) override;
    void OnClosed() override;
    std::function<void(bool)> _onClose;
    bool _isPlayerEarnReward = false;
};

class AdmobAppOpen : public AdmobFullscreenUnit<sdk::admob::AppOpenAd> {
public:
    AdmobAppOpen() : AdmobFullscreenUnit(AdsType::AppOpen, "Admob - AppOpen") {}
    void Init(Framework::GlobalCoroutinePlayer* coroutinePlayer, Framework::IMainThreadExecutor* executor,
              const Config::AppConfig& appConfig) override;
    std::string AdUnitId() const override { return _mobileStoreConfig.Admob_idAppopen; }
    void Show(std::function<void()> onClose);
    void Dispose() override;
    bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool paused) { _isPaused = paused; }
    engine::Event<> OnBeforeShow, OnAfterClose;
    // The application's state changed (on the main thread).
    void OnAppStateChanged(sdk::admob::AppState state);

protected:
    void RequestAd(const sdk::admob::AdRequest& request,
                   std::function<void(std::shared_ptr<sdk::admob::AppOpenAd>,
                                      std::optional<sdk::admob::LoadAdError>)> cb) override;
    void OnFailedToOpen(std::string message) override;
    void OnClosed() override;
    std::function<void()> _onClose;
    bool _isPaused = false;
    unsigned long long _appStateToken = 0;
};

class AdmobBanner : public NetworkAdUnit {
public:
    AdmobBanner() : NetworkAdUnit(AdsType::Banner) {}
    void Init(Framework::GlobalCoroutinePlayer* coroutinePlayer, Framework::IMainThreadExecutor* executor,
              const Config::AppConfig& appConfig) override;
    bool IsReadyToShow() override { return _isLoaded; }
    bool IsExecutingNow() override { return _isShowingNominaly; }
    void Dispose() override;
    void Show();
    void Hide();
    // (width, height + 25) in pixels while shown, else (0, 0).
    engine::Vec2 GetBannerSize();
    // TOP_CENTER -> Top etc.; throws std::invalid_argument for the centre sides and unknowns.
    static sdk::admob::AdPosition ConvertBannerPos_Vanta2Admob(BannerPos pos);
    bool HasView() const { return _bannerView != nullptr; }

private:
    void LoadAd();
    void OnLoaded(unsigned request);
    void OnLoadFailed(unsigned request, std::string message);
    void OnOpened() { ScriptLog("OnOpened"); }
    void OnClosed() { ScriptLog("OnClosed"); }
    void OnAdPaid() { ScriptLog("OnAdPaid"); }
    void DestroyAd();
    void RequestNewAdAfter(int seconds);

    Config::MobileStoreConfig _mobileStoreConfig;
    std::shared_ptr<sdk::admob::BannerView> _bannerView;
    bool _isShowingNominaly = false;
    bool _isLoaded = false;
    unsigned long long _loadedToken = 0, _failedToken = 0;
    unsigned _loadRequest = 0, _answeredRequest = 0;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
