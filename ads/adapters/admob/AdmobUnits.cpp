/*
 * Runs the load, show, close and reload cycle of the AdMob formats. The full-screen formats share
 * a template that holds one ad in _ad and numbers its load requests, while each format supplies
 * its own request, show and end handling. SDK events go through a poster before they change a
 * unit, and a close or failure destroys the ad and schedules the next load. The banner has a
 * similar cycle of its own around a view that is loaded hidden and then toggled. Init has to come
 * first, as it supplies the settings, host and executor the cycle relies on.
 */
#include "ads/adapters/admob/AdmobUnits.h"

#include <stdexcept>

#include "ads/adapters/StoreSettings.h"
#include "ads/adapters/admob/AdmobRequestCreator.h"

namespace VantaSubmodules::VantaCommon::AdsService {
namespace {

std::string Bool(bool b) { return b ? "True" : "False"; }

sdk::admob::ScreenOrientation ToSdk(Config::ScreenOrientation o) {
    switch (o) {
        case Config::ScreenOrientation::Portrait: return sdk::admob::ScreenOrientation::Portrait;
        case Config::ScreenOrientation::PortraitUpsideDown: return sdk::admob::ScreenOrientation::PortraitUpsideDown;
        case Config::ScreenOrientation::LandscapeLeft: return sdk::admob::ScreenOrientation::LandscapeLeft;
        case Config::ScreenOrientation::LandscapeRight: return sdk::admob::ScreenOrientation::LandscapeRight;
        case Config::ScreenOrientation::AutoRotation: return sdk::admob::ScreenOrientation::AutoRotation;
    }
    // Reached when the value matches none of the cases, for example a number cast to the enum;
    // portrait is the fallback.
    return sdk::admob::ScreenOrientation::Portrait;
}

}  // namespace

// ---------------------------------------------------------------- the shared full-screen cycle

template <class Ad>
void AdmobFullscreenUnit<Ad>::Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
                                   const Config::AppConfig& appConfig) {
    // The settings must be in place before LoadAd: it reads the request flags from them, and a
    // load that fails at once already needs the retry delay.
    _mobileStoreConfig = TargetStoreConfig(appConfig);
    SetScriptName(_logName);
    ScriptLog("Init");
    SetCoroutinePlayer(host);
    SetMaintThreadExecutor(executor);
    LoadAd();
}

template <class Ad>
void AdmobFullscreenUnit<Ad>::LoadAd() {
    ScriptLog("LoadAd");
    auto post = this->template Poster<AdmobFullscreenUnit<Ad>>();
    // The number travels with the callback so that AdLoadCallback can tell an answer to this load
    // from one to an earlier load.
    unsigned request = ++_loadRequest;
    bool called = SdkCall("LoadAd", [&] {
        RequestAd(AdmobRequestCreator::Inst().CreateAdRequest(_mobileStoreConfig),
                  [post, request](std::shared_ptr<Ad> ad, std::optional<sdk::admob::LoadAdError> error) {
                      // Only the ad and the message are read here, on the SDK's thread.
                      std::string message = error ? error->GetMessage() : "null";
                      post([request, ad, message](AdmobFullscreenUnit<Ad>& u) { u.AdLoadCallback(request, ad, message); });
                  });
    });
    // A call that did not go through is treated as a failed answer to the same request. Should the
    // SDK still answer later, that answer finds its number already used and is dropped.
    if (!called) AdLoadCallback(request, nullptr, "the load call failed");
}

// Accepts one answer for the latest request. A good answer stores the ad and attaches its event
// handlers; a bad one schedules another load after the error delay.
template <class Ad>
void AdmobFullscreenUnit<Ad>::AdLoadCallback(unsigned request, std::shared_ptr<Ad> ad, std::string error) {
    // Example: with _loadRequest at 3, an answer numbered 2 is stale and ignored. The first answer
    // numbered 3 sets _answeredRequest to 3, so a second one is ignored as well.
    if (request != _loadRequest || request == _answeredRequest) return;
    _answeredRequest = request;
    if (ad) {
        ScriptLog("OnLoaded");
        _ad = std::move(ad);
        SubscribeOpeningCallbacks();
        return;
    }
    ScriptLog("OnLoadFail: '" + error + "'");
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds);
}

// The handlers capture the poster and not this, and the unit is reached only as the argument of
// the posted function. The tokens belong to the ad now in _ad, so they must be used for removal
// before that ad is replaced.
template <class Ad>
void AdmobFullscreenUnit<Ad>::SubscribeOpeningCallbacks() {
    auto post = this->template Poster<AdmobFullscreenUnit<Ad>>();
    _openedToken = _ad->OnAdFullScreenContentOpened.Add([post] { post([](auto& u) { u.OnOpened(); }); });
    // The message is copied out of the error here, so just a string crosses to the posted
    // function.
    _failedToken = _ad->OnAdFullScreenContentFailed.Add([post](sdk::admob::AdError e) {
        post([message = e.GetMessage()](auto& u) { u.OnFailedToOpen(message); });
    });
    _closedToken = _ad->OnAdFullScreenContentClosed.Add([post] { post([](auto& u) { u.OnClosed(); }); });
}

template <class Ad>
void AdmobFullscreenUnit<Ad>::UnSubscribeOpeningCallbacks() {
    if (!_ad) return;
    _ad->OnAdFullScreenContentOpened.Remove(_openedToken);
    _ad->OnAdFullScreenContentFailed.Remove(_failedToken);
    _ad->OnAdFullScreenContentClosed.Remove(_closedToken);
}

// Showing starts with the SDK's opened event, not with the call to Show, so _isShowing is still
// false between the two.
template <class Ad>
void AdmobFullscreenUnit<Ad>::OnOpened() {
    ScriptLog("OnOpened");
    _isShowing = true;
}

// Does nothing when there is no ad, which lets the end handlers call it and then
// RequestNewAdAfter, which calls it again.
template <class Ad>
void AdmobFullscreenUnit<Ad>::DestroyAd() {
    if (!_ad) return;
    // Handlers come off first, so an event raised during Destroy no longer reaches this unit.
    UnSubscribeOpeningCallbacks();
    _ad->Destroy();
    _ad = nullptr;
}

// Drops the current ad at once and loads the next one after the given number of seconds.
template <class Ad>
void AdmobFullscreenUnit<Ad>::RequestNewAdAfter(int seconds) {
    DestroyAd();
    // The delay can outlast the unit, so the callback holds a weak pointer and skips the load if
    // the unit is gone. The cast is valid because the pointer came from this same object.
    auto weak = weak_from_this();
    Reload(static_cast<float>(seconds), [weak] {
        if (auto u = weak.lock()) static_cast<AdmobFullscreenUnit<Ad>&>(*u).LoadAd();
    });
}

// The template bodies are defined in this source file, so a new ad type needs its own
// instantiation here or its users will not link.
template class AdmobFullscreenUnit<sdk::admob::InterstitialAd>;
template class AdmobFullscreenUnit<sdk::admob::RewardedAd>;
template class AdmobFullscreenUnit<sdk::admob::RewardedInterstitialAd>;
template class AdmobFullscreenUnit<sdk::admob::AppOpenAd>;

// ---------------------------------------------------------------- interstitial

void AdmobInterstitial::RequestAd(const sdk::admob::AdRequest& request,
                                  std::function<void(std::shared_ptr<sdk::admob::InterstitialAd>,
                                                     std::optional<sdk::admob::LoadAdError>)> cb) {
    sdk::admob::InterstitialAd::Load(AdUnitId(), request, std::move(cb));
}

// When no ad is ready this returns without calling onClose, so a caller that waits for the
// callback must check readiness beforehand.
void AdmobInterstitial::Show(std::function<void()> onClose) {
    if (!IsReadyToShow()) return;
    ScriptLog("Show");
    _onClose = std::move(onClose);
    // If the SDK call itself did not succeed, its opened and closed events cannot be relied on to
    // end the show, so ShowCallFailed is told instead.
    if (!SdkCall("Show", [&] { _ad->Show(); })) ShowCallFailed();
}

void AdmobInterstitial::OnFailedToOpen(std::string message) {
    ScriptLog("OnFailedToOpen: '" + message + "'");
    _isShowing = false;
    // The callback is copied before it is called, so a new value assigned to _onClose from inside
    // it cannot destroy the function that is running. _isShowing is cleared earlier, so the
    // callback already sees the show as over.
    if (auto onClose = _onClose) onClose();
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds);
}

// Ends a normal show. It differs from OnFailedToOpen in the delay: with settings of 1 and 15
// seconds, the next load starts 1 second after a close but 15 seconds after a failed open.
void AdmobInterstitial::OnClosed() {
    ScriptLog("OnClosed");
    _isShowing = false;
    if (auto onClose = _onClose) onClose();
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds);
}

// ---------------------------------------------------------------- reward

void AdmobReward::RequestAd(const sdk::admob::AdRequest& request,
                            std::function<void(std::shared_ptr<sdk::admob::RewardedAd>,
                                               std::optional<sdk::admob::LoadAdError>)> cb) {
    sdk::admob::RewardedAd::Load(AdUnitId(), request, std::move(cb));
}

void AdmobReward::Show(std::function<void(bool)> onClose) {
    if (!IsReadyToShow()) return;
    ScriptLog("Show");
    _onClose = std::move(onClose);
    // Cleared before the SDK call, so a reward earned in an earlier show cannot count for this
    // one.
    _isPlayerEarnReward = false;
    auto post = Poster<AdmobReward>();
    if (!SdkCall("Show", [&] { _ad->Show([post](sdk::admob::Reward) { post([](AdmobReward& u) { u.OnEarnedReward(); }); }); }))
        ShowCallFailed();
}

void AdmobReward::OnEarnedReward() {
    ScriptLog("OnEarnedReward ");
    _isPlayerEarnReward = true;
}

// Does not finish the show itself. The flag and HandleOnClose are handed to
// CloseWhenRewardSettles, which leaves room for a reward event that is still on its way when the
// close event runs.
void AdmobReward::OnClosed() {
    ScriptLog(std::string("OnClosed: ") + (_isPlayerEarnReward ? "gained" : "No reward! WAIT!"));
    CloseWhenRewardSettles(0.25, &AdmobReward::_isPlayerEarnReward, &AdmobReward::HandleOnClose);
}

// The real end of a rewarded show: _isShowing stays true until here, and the callback gets the
// flag as it stands now, not as it was at the close event.
void AdmobReward::HandleOnClose() {
    ScriptLog(std::string("HandleOnClose: gain=") + Bool(_isPlayerEarnReward));
    _isShowing = false;
    if (auto onClose = _onClose) onClose(_isPlayerEarnReward);
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds);
}

void AdmobReward::OnFailedToOpen(std::string message) {
    ScriptLog("OnFailedToOpen: " + message);
    _isShowing = false;
    // Reports false whatever the flag says, since an ad that failed to open earns nothing.
    if (auto onClose = _onClose) onClose(false);
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds);
}

// ---------------------------------------------------------------- rewarded interstitial

void AdmobRewardedInterstitial::RequestAd(const sdk::admob::AdRequest& request,
                                          std::function<void(std::shared_ptr<sdk::admob::RewardedInterstitialAd>,
                                                             std::optional<sdk::admob::LoadAdError>)> cb) {
    sdk::admob::RewardedInterstitialAd::Load(AdUnitId(), request, std::move(cb));
}

void AdmobRewardedInterstitial::Show(std::function<void(bool)> onClose) {
    if (!IsReadyToShow()) return;
    ScriptLog("Show");
    _onClose = std::move(onClose);
    // Reset for each show, because OnEarnedReward only ever sets the flag to true.
    _isPlayerEarnReward = false;
    auto post = Poster<AdmobRewardedInterstitial>();
    if (!SdkCall("Show", [&] {
            _ad->Show([post](sdk::admob::Reward) { post([](AdmobRewardedInterstitial& u) { u.OnEarnedReward(); }); });
        }))
        ShowCallFailed();
}

void AdmobRewardedInterstitial::OnEarnedReward() {
    ScriptLog("OnEarnedReward ");
    _isPlayerEarnReward = true;
}

// Unlike AdmobReward, this finishes at once and reports the flag as it is when the close event
// runs, so the reward event has to be handled before it to count.
void AdmobRewardedInterstitial::OnClosed() {
    ScriptLog(std::string("OnClosed: gain=") + Bool(_isPlayerEarnReward));
    _isShowing = false;
    if (auto onClose = _onClose) onClose(_isPlayerEarnReward);
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds);
}

void AdmobRewardedInterstitial::OnFailedToOpen(std::string message) {
    ScriptLog("OnFailedToOpen: '" + message + "'");
    _isShowing = false;
    if (auto onClose = _onClose) onClose(false);
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds);
}

// ---------------------------------------------------------------- app open

void AdmobAppOpen::Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
                        const Config::AppConfig& appConfig) {
    _mobileStoreConfig = TargetStoreConfig(appConfig);
    // With the setting off the unit stays idle: no ad is loaded and no app state handler is added,
    // so returning to the foreground shows nothing.
    if (!_mobileStoreConfig.Admob_useAppOpen) return;
    SetScriptName(_logName);
    ScriptLog("Init");
    SetCoroutinePlayer(host);
    SetMaintThreadExecutor(executor);
    LoadAd();
    sdk::admob::AppStateEventNotifier::Watch();
    // The state handler is posted like the ad events, so the decision to show runs where the
    // unit's other state changes do.
    auto post = Poster<AdmobAppOpen>();
    _appStateToken = sdk::admob::AppStateEventNotifier::AppStateChanged().Add(
        [post](sdk::admob::AppState state) { post([state](AdmobAppOpen& u) { u.OnAppStateChanged(state); }); });
}

void AdmobAppOpen::RequestAd(const sdk::admob::AdRequest& request,
                             std::function<void(std::shared_ptr<sdk::admob::AppOpenAd>,
                                                std::optional<sdk::admob::LoadAdError>)> cb) {
    sdk::admob::AppOpenAd::Load(AdUnitId(), ToSdk(_mobileStoreConfig.Admob_appOpenOrientation), request, std::move(cb));
}

// Decides on a foreground return whether to show. Pause is tested before readiness, so a loaded ad
// is kept for a later return while the unit is paused.
void AdmobAppOpen::OnAppStateChanged(sdk::admob::AppState state) {
    std::string name = sdk::admob::ToString(state);
    if (state != sdk::admob::AppState::Foreground) {
        ScriptLog("App State is '" + name + "' - no actions");
    } else if (IsPaused()) {
        ScriptLog("App State is '" + name + "' - PAUSED!");
    } else if (IsReadyToShow()) {
        ScriptLog("App State is '" + name + "' - SHOW!");
        // There is no caller to inform, so the callback is empty; the end handlers test it before
        // calling.
        Show(nullptr);
    } else {
        ScriptLog("App State is '" + name + "' - NOT LOADED!");
    }
}

void AdmobAppOpen::Show(std::function<void()> onClose) {
    // Pause is tested here as well, since Show can be called without going through
    // OnAppStateChanged.
    if (!IsReadyToShow() || _isPaused) return;
    ScriptLog("Show");
    _onClose = std::move(onClose);
    // Raised before the SDK is asked to show, so listeners can prepare while the game is still in
    // front. OnClosed and OnFailedToOpen raise OnAfterClose as its counterpart.
    OnBeforeShow.Raise();
    if (!SdkCall("Show", [&] { _ad->Show(); })) ShowCallFailed();
}

void AdmobAppOpen::OnClosed() {
    ScriptLog("OnClosed");
    // Listeners run first, while _isShowing is still true; the callback given to Show runs after
    // it is cleared.
    OnAfterClose.Raise();
    _isShowing = false;
    if (auto onClose = _onClose) onClose();
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds);
}

void AdmobAppOpen::OnFailedToOpen(std::string message) {
    ScriptLog("OnFailedToOpen: '" + message + "'");
    OnAfterClose.Raise();
    if (auto onClose = _onClose) onClose();
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds);
}

// The handler sits on an event shared by the whole process, so it has to be removed explicitly.
// The condition matches the one in Init, which stores a token only when the setting is on.
void AdmobAppOpen::Dispose() {
    if (_mobileStoreConfig.Admob_useAppOpen)
        sdk::admob::AppStateEventNotifier::AppStateChanged().Remove(_appStateToken);
    DestroyAd();
}

// ---------------------------------------------------------------- banner

void AdmobBanner::Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
                       const Config::AppConfig& appConfig) {
    _mobileStoreConfig = TargetStoreConfig(appConfig);
    SetScriptName("Admob - Banner");
    ScriptLog("Init");
    SetCoroutinePlayer(host);
    SetMaintThreadExecutor(executor);
    LoadAd();
}

// Builds a new view for each load, since a failed one is destroyed. Its handlers are attached
// before the load call so that an early answer is not missed.
void AdmobBanner::LoadAd() {
    ScriptLog("LoadAd");
    using namespace sdk::admob;
    AdSize size = AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
    _bannerView = std::make_shared<BannerView>(_mobileStoreConfig.Admob_idBanner, size, AdPosition::Top);
    auto post = Poster<AdmobBanner>();
    unsigned request = ++_loadRequest;
    // These two tokens are kept because OnLoaded removes both handlers after the first success.
    // The three handlers added below stay on the view.
    _loadedToken = _bannerView->OnBannerAdLoaded.Add([post, request] { post([request](AdmobBanner& u) { u.OnLoaded(request); }); });
    _failedToken = _bannerView->OnBannerAdLoadFailed.Add([post, request](LoadAdError e) {
        post([request, message = e.GetMessage()](AdmobBanner& u) { u.OnLoadFailed(request, message); });
    });
    _bannerView->OnAdFullScreenContentOpened.Add([post] { post([](AdmobBanner& u) { u.OnOpened(); }); });
    _bannerView->OnAdFullScreenContentClosed.Add([post] { post([](AdmobBanner& u) { u.OnClosed(); }); });
    _bannerView->OnAdPaid.Add([post](AdValue) { post([](AdmobBanner& u) { u.OnAdPaid(); }); });
    // A second owner keeps the view alive during the call, even if a handler that runs meanwhile
    // resets _bannerView.
    auto view = _bannerView;
    if (!SdkCall("LoadAd", [&] { view->LoadAd(AdmobRequestCreator::Inst().CreateAdRequest(_mobileStoreConfig)); }))
        OnLoadFailed(request, "the load call failed");
}

void AdmobBanner::OnLoaded(unsigned request) {
    // Only the first answer to the latest request counts.
    if (!_bannerView || request != _loadRequest || request == _answeredRequest) return;
    _answeredRequest = request;
    ScriptLog("OnLoaded - try hide automaticaly");
    // Later load events from the same view are of no interest, because this unit loads a view
    // once.
    _bannerView->OnBannerAdLoaded.Remove(_loadedToken);
    _bannerView->OnBannerAdLoadFailed.Remove(_failedToken);
    // A loaded banner would otherwise appear by itself. It is hidden before _isLoaded is set, so
    // it becomes visible only through Show.
    _bannerView->Hide();
    _isLoaded = true;
}

// Follows the same numbering rule as OnLoaded, so a load gets either a success or a failure and
// never two retries.
void AdmobBanner::OnLoadFailed(unsigned request, std::string message) {
    if (request != _loadRequest || request == _answeredRequest) return;
    _answeredRequest = request;
    ScriptLog("OnLoadFailed: '" + message + "'");
    DestroyAd();
    RequestNewAdAfter(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds);
}

void AdmobBanner::Show() {
    if (!_isLoaded || _isShowingNominaly) {
        // Both printed values must be True for a show to go ahead. A banner that is loaded but
        // already showing logs "True, False".
        ScriptLog("Can't Show: " + Bool(_isLoaded) + ", " + Bool(!_isShowingNominaly));
        return;
    }
    ScriptLog("Show");
    if (_bannerView) _bannerView->Show();
    _isShowingNominaly = true;
}

// Hiding keeps the view and _isLoaded, so the next Show needs no new load.
void AdmobBanner::Hide() {
    if (!_isShowingNominaly) {
        ScriptLog("Can't Hide: False");
        return;
    }
    ScriptLog("Hide");
    if (_bannerView) _bannerView->Hide();
    _isShowingNominaly = false;
}

// A hidden or absent banner has size zero, so a layout that uses the result leaves no room for it.
// Otherwise 25 is added to the height: a view 150 pixels high is reported as 175.
engine::Vec2 AdmobBanner::GetBannerSize() {
    if (!_bannerView || !_isShowingNominaly) return {0, 0};
    return {_bannerView->GetWidthInPixels(), _bannerView->GetHeightInPixels() + 25};
}

void AdmobBanner::DestroyAd() {
    if (!_bannerView) return;
    _bannerView->Destroy();
    // Both flags describe the view being dropped. After a reload the banner is therefore hidden,
    // and Show has to be called again.
    _isLoaded = _isShowingNominaly = false;
    _bannerView = nullptr;
}

void AdmobBanner::RequestNewAdAfter(int seconds) {
    DestroyAd();
    // The pending reload must not keep the unit alive, so it locks a weak pointer when it fires.
    auto weak = weak_from_this();
    Reload(static_cast<float>(seconds), [weak] {
        if (auto u = weak.lock()) static_cast<AdmobBanner&>(*u).LoadAd();
    });
}

void AdmobBanner::Dispose() {
    // The test avoids the "Can't Hide" log line for a banner that is not showing.
    if (_isShowingNominaly) Hide();
}

// Top and bottom centre map to the SDK's plain Top and Bottom. A position without a counterpart
// throws std::invalid_argument with its name in the text, so it is not silently placed elsewhere.
sdk::admob::AdPosition AdmobBanner::ConvertBannerPos_Vanta2Admob(BannerPos pos) {
    using sdk::admob::AdPosition;
    switch (pos) {
        case BannerPos::TOP_LEFT: return AdPosition::TopLeft;
        case BannerPos::TOP_CENTER: return AdPosition::Top;
        case BannerPos::TOP_RIGHT: return AdPosition::TopRight;
        case BannerPos::BOTTOM_LEFT: return AdPosition::BottomLeft;
        case BannerPos::BOTTOM_CENTER: return AdPosition::Bottom;
        case BannerPos::BOTTOM_RIGHT: return AdPosition::BottomRight;
        case BannerPos::CENTER_CENTER: return AdPosition::Center;
        default: break;
    }
    throw std::invalid_argument(std::string("Strange use of '") + ToString(pos) +
                                "' (Can't convert 'Vanta' BannerPos into 'Admob' AdPosition)");
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
