/*
 * Loads, shows and reloads the Yandex interstitial, rewarded and banner ads. Init stores the
 * config and services, then calls LoadAd, which creates a fresh SDK object, subscribes to it and
 * asks it to load; SDK events are posted back to the unit's own handlers. A full-screen close, or
 * a failure, ends in RequestNewAdAfter, which destroys the object and schedules the next LoadAd.
 * Load answers are matched by request number, so only the first answer to the newest load counts.
 * The banner also runs one coroutine that swaps its view while it is shown.
 */
#include "ads/adapters/yandex/YandexUnits.h"

#include <cmath>
#include <stdexcept>

#include "ads/adapters/StoreSettings.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace VantaSubmodules::VantaCommon::AdsService {
namespace {

std::string Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

using namespace sdk::yandex;

int ScreenUtilsExtensions::ConvertDpToPixels(int dp) {
    // The cast drops the fraction: 50 dp at a scale of 2.625 is 131.25, which gives 131 pixels.
    return static_cast<int>(static_cast<float>(dp) * ScreenUtils::GetScreenScale());
}

// ---------------------------------------------------------------- interstitial

void YandexInterstitial::Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
                              const Config::AppConfig& appConfig) {
    _mobileStoreConfig = TargetStoreConfig(appConfig);
    SetScriptName("Yandex - Interstitial");
    ScriptLog("Init");
    SetCoroutinePlayer(host);
    SetMaintThreadExecutor(executor);
    // Must come last: the load needs the ad id from the config, and its answer may need the
    // executor to reach the main thread and the coroutine player to time a retry.
    LoadAd();
}

void YandexInterstitial::LoadAd() {
    auto ad = std::make_shared<Interstitial>(_mobileStoreConfig.Yandex_idInterstitial);
    _interstitialAd = ad;
    // Counting starts at 1 while _answeredRequest starts at 0, so the first load counts as
    // unanswered. If request 1 fails, _answeredRequest becomes 1 and a second answer to it is
    // dropped; once request 2 is out, a late answer to 1 no longer matches _loadRequest.
    unsigned request = ++_loadRequest;
    // Subscribed before the load: an SDK may answer as soon as it is asked.
    auto post = Poster<YandexInterstitial>();
    ad->OnInterstitialLoaded.Add([post, request] { post([request](YandexInterstitial& u) { u.OnLoaded(request); }); });
    ad->OnInterstitialFailedToLoad.Add([post, request](AdFailureEventArgs a) {
        // The message is copied into the posted call, since the event arguments belong to the
        // SDK's call and the handler runs later.
        post([request, m = a.Message](YandexInterstitial& u) { u.OnFailedToLoad(request, m); });
    });
    ad->OnInterstitialDismissed.Add([post] { post([](YandexInterstitial& u) { u.OnDismissed(); }); });
    ad->OnInterstitialFailedToShow.Add([post](AdFailureEventArgs a) {
        post([m = a.Message](YandexInterstitial& u) { u.OnFailedToShow(m); });
    });
    // A failed call is treated as a failed load, so the retry is still scheduled. If the SDK
    // reports the same failure as well, the request number is already answered and that report is
    // ignored.
    if (!SdkCall("LoadAd", [&] { ad->LoadAd(AdRequestBuilder().Build()); })) OnFailedToLoad(request, "the load call failed");
}

void YandexInterstitial::OnLoaded(unsigned request) {
    if (request != _loadRequest || request == _answeredRequest) return;
    // Nothing else is stored on success: IsReadyToShow asks the ad object itself whether it is
    // loaded.
    _answeredRequest = request;
    ScriptLog("OnLoaded");
}

void YandexInterstitial::OnFailedToLoad(unsigned request, std::string message) {
    if (request != _loadRequest || request == _answeredRequest) return;  // stale or repeated
    _answeredRequest = request;
    ScriptLog("OnFailedToLoad: " + message);
    RequestNewAdAfter(_mobileStoreConfig.Yandex_waitLoadAfterErrorSeconds);
}

void YandexInterstitial::Show(std::function<void()> callback) {
    // When no ad is ready the callback is neither stored nor called, so callers have to check
    // readiness first.
    if (!IsReadyToShow()) return;
    ScriptLog("Showing");
    _onClose = std::move(callback);
    _isShowing = true;
    // The local copy keeps the ad object alive until Show returns, even if _interstitialAd is
    // cleared meanwhile.
    auto ad = _interstitialAd;
    if (!SdkCall("Show", [&] { ad->Show(); })) OnFailedToShow("the show call failed");
}

void YandexInterstitial::OnDismissed() {
    ScriptLog("OnDismissed");
    _isShowing = false;
    // The member is emptied before the call, so a repeated dismissal finds no callback to run
    // twice. The explicit nullptr is needed because a moved-from std::function has an unspecified
    // state.
    auto callback = std::move(_onClose);
    _onClose = nullptr;
    if (callback) callback();
    RequestNewAdAfter(_mobileStoreConfig.Yandex_waitLoadAfterNormalSeconds);
}

void YandexInterstitial::OnFailedToShow(std::string message) {
    ScriptLog("FailedToShow " + message);
    _isShowing = false;
    if (auto callback = _onClose) callback();
    RequestNewAdAfter(_mobileStoreConfig.Yandex_waitLoadAfterErrorSeconds);
}

void YandexInterstitial::RequestNewAdAfter(int seconds) {
    if (_interstitialAd) {
        // Dropping the used ad at once makes IsReadyToShow false for the whole delay, until a new
        // object has loaded.
        _interstitialAd->Destroy();
        _interstitialAd = nullptr;
    }
    // The timer holds only a weak pointer, so a pending reload does not keep the unit alive and
    // does nothing once it is gone. This needs the unit to be owned by a shared_ptr; otherwise the
    // weak pointer is empty and no reload happens.
    auto weak = weak_from_this();
    Reload(static_cast<float>(seconds), [weak] {
        if (auto u = weak.lock()) static_cast<YandexInterstitial&>(*u).LoadAd();
    });
}

// ---------------------------------------------------------------- reward

void YandexReward::Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
                        const Config::AppConfig& appConfig) {
    _mobileStoreConfig = TargetStoreConfig(appConfig);
    SetScriptName("Yandex - Reward");
    ScriptLog("Init");
    SetCoroutinePlayer(host);
    SetMaintThreadExecutor(executor);
    LoadAd();
}

void YandexReward::LoadAd() {
    auto ad = std::make_shared<RewardedAd>(_mobileStoreConfig.Yandex_idReward);
    _rewardedAd = ad;
    unsigned request = ++_loadRequest;
    auto post = Poster<YandexReward>();
    ad->OnRewardedAdLoaded.Add([post, request] { post([request](YandexReward& u) { u.OnLoaded(request); }); });
    ad->OnRewardedAdFailedToLoad.Add([post, request](AdFailureEventArgs a) {
        post([request, m = a.Message](YandexReward& u) { u.OnFailedToLoad(request, m); });
    });
    // Dismissal and reward are separate events, posted separately, so OnDismissed can run before
    // OnRewarded.
    ad->OnRewardedAdDismissed.Add([post] { post([](YandexReward& u) { u.OnDismissed(); }); });
    ad->OnRewarded.Add([post](Reward) { post([](YandexReward& u) { u.OnRewarded(); }); });
    ad->OnRewardedAdFailedToShow.Add([post](AdFailureEventArgs a) {
        post([m = a.Message](YandexReward& u) { u.OnFailedToShow(m); });
    });
    if (!SdkCall("LoadAd", [&] { ad->LoadAd(AdRequestBuilder().Build()); })) OnFailedToLoad(request, "the load call failed");
}

void YandexReward::OnLoaded(unsigned request) {
    if (request != _loadRequest || request == _answeredRequest) return;
    _answeredRequest = request;
    ScriptLog("Loaded");
}

void YandexReward::OnFailedToLoad(unsigned request, std::string message) {
    if (request != _loadRequest || request == _answeredRequest) return;  // stale or repeated
    _answeredRequest = request;
    ScriptLog("OnFailedToLoad " + message);
    RequestNewAdAfter(_mobileStoreConfig.Yandex_waitLoadAfterErrorSeconds);
}

void YandexReward::Show(std::function<void(bool)> callback) {
    if (!IsReadyToShow()) return;
    ScriptLog("Show");
    // Cleared for each show, so a reward earned in an earlier ad cannot pay out for this one.
    _isPlayerEarnReward = false;
    _onClose = std::move(callback);
    _isShowing = true;
    auto ad = _rewardedAd;
    if (!SdkCall("Show", [&] { ad->Show(); })) OnFailedToShow("the show call failed");
}

void YandexReward::OnRewarded() {
    ScriptLog("OnEarnReward");
    _isPlayerEarnReward = true;
}

void YandexReward::OnDismissed() {
    ScriptLog(std::string("Ad Dismissed: ") + (_isPlayerEarnReward ? "gained" : "No reward! WAIT!"));
    // The close is not finished here, because the reward may still be on its way. Until
    // HandleOnClose runs, _isShowing stays true and the callback stays stored, so the unit still
    // reports that it is executing.
    CloseWhenRewardSettles(0.25, &YandexReward::_isPlayerEarnReward, &YandexReward::HandleOnClose);
}

void YandexReward::HandleOnClose() {
    ScriptLog(std::string("HandleOnClose: gain=") + Bool(_isPlayerEarnReward));
    _isShowing = false;
    auto callback = std::move(_onClose);
    _onClose = nullptr;
    // The flag is read only now, so a reward that arrived after the dismissal but before this call
    // is passed on as true.
    if (callback) callback(_isPlayerEarnReward);
    RequestNewAdAfter(_mobileStoreConfig.Yandex_waitLoadAfterNormalSeconds);
}

void YandexReward::OnFailedToShow(std::string message) {
    ScriptLog("OnFailedToShow " + message);
    _isShowing = false;
    if (auto callback = _onClose) callback(false);
    RequestNewAdAfter(_mobileStoreConfig.Yandex_waitLoadAfterErrorSeconds);
}

void YandexReward::RequestNewAdAfter(int seconds) {
    if (_rewardedAd) {
        // HandleOnClose and both failure paths end here, so a rewarded ad object is used for one
        // show at most.
        _rewardedAd->Destroy();
        _rewardedAd = nullptr;
    }
    _isShowing = false;
    auto weak = weak_from_this();
    Reload(static_cast<float>(seconds), [weak] {
        if (auto u = weak.lock()) static_cast<YandexReward&>(*u).LoadAd();
    });
}

// ---------------------------------------------------------------- banner

void YandexBanner::Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
                        const Config::AppConfig& appConfig) {
    _mobileStoreConfig = TargetStoreConfig(appConfig);
    SetScriptName("Yandex - Banner");
    ScriptLog("Init");
    SetCoroutinePlayer(host);
    SetMaintThreadExecutor(executor);
    LoadAd();
}

int YandexBanner::GetBannerHeightForDevice() {
    // A dpi of zero or less would break the division, so 160 stands in, the density at which one
    // dp is one pixel.
    float dpi = engine::Screen::dpi() > 0 ? engine::Screen::dpi() : 160;
    float w = engine::Screen::width() / dpi, h = engine::Screen::height() / dpi;
    // 1080 x 1920 at 400 dpi is 2.7 x 4.8 inches, a diagonal of about 5.5, so 50 dp; 1600 x 2560
    // at 320 dpi is 5 x 8 inches, about 9.4, so 100 dp.
    return std::sqrt(w * w + h * h) <= 6.5f ? 50 : 100;
}

int YandexBanner::GetScreenWidthDp() {
    return ScreenUtils::ConvertPixelsToDp(static_cast<int>(engine::Screen::safeArea().width));
}

void YandexBanner::LoadAd() {
    // Measured again on each load, so a replacement view follows a changed safe area. The stored
    // size is in pixels while the size given to the SDK is in dp.
    int heightDp = GetBannerHeightForDevice();
    _bannerMaxPixelSize = {engine::Screen::safeArea().width, static_cast<float>(ScreenUtilsExtensions::ConvertDpToPixels(heightDp))};
    auto view = std::make_shared<Banner>(_mobileStoreConfig.Yandex_idBanner,
                                         BannerAdSize::FlexibleSize(GetScreenWidthDp(), heightDp), AdPosition::TopCenter);
    _banner = view;
    unsigned request = ++_loadRequest;
    auto post = Poster<YandexBanner>();
    view->OnAdLoaded.Add([post, request] { post([request](YandexBanner& u) { u.OnLoaded(request); }); });
    view->OnAdFailedToLoad.Add([post, request](AdFailureEventArgs a) {
        post([request, m = a.Message](YandexBanner& u) { u.OnFailedToLoad(request, m); });
    });
    if (!SdkCall("LoadAd", [&] { view->LoadAd(AdRequestBuilder().Build()); })) OnFailedToLoad(request, "the load call failed");
}

void YandexBanner::OnLoaded(unsigned request) {
    // The view can be gone although the request number still matches: Dispose destroys it without
    // starting a new request.
    if (!_banner || request != _loadRequest || request == _answeredRequest) return;
    _answeredRequest = request;
    ScriptLog("Loaded");
    _isLoaded = true;
    // This view's load is settled, so later load events from it are no longer posted.
    _banner->OnAdLoaded.Clear();
    _banner->OnAdFailedToLoad.Clear();
    // The flag holds what the game last asked for. A view swapped in by the refresh therefore
    // appears by itself if the old one was on screen, and stays hidden if Hide was called during
    // the load.
    if (_isShowingNominaly) {
        _banner->Show();
    } else {
        _banner->Hide();
    }
    // Reached after every successful load, but RefreshBannerLoop starts a coroutine only when
    // there is none. The interval is fixed at that start; changing refreshRate later does not
    // affect the running loop.
    RefreshBannerLoop(refreshRate);
}

void YandexBanner::OnFailedToLoad(unsigned request, std::string message) {
    if (request != _loadRequest || request == _answeredRequest) return;
    _answeredRequest = request;
    ScriptLog("OnFailedToLoad: " + message);
    RequestNewAdAfter(_mobileStoreConfig.Yandex_waitLoadAfterErrorSeconds);
}

void YandexBanner::DestroyView() {
    if (!_banner) return;
    _banner->Destroy();
    _banner = nullptr;
}

void YandexBanner::RequestNewAdAfter(int seconds) {
    DestroyView();
    // With the shown flag down, the refresh coroutine holds still and cannot start a load of its
    // own beside the pending retry. The banner loaded by the retry stays hidden until Show is
    // called again.
    _isShowingNominaly = _isLoaded = false;
    auto weak = weak_from_this();
    Reload(static_cast<float>(seconds), [weak] {
        if (auto u = weak.lock()) static_cast<YandexBanner&>(*u).LoadAd();
    });
}

void YandexBanner::RefreshBannerLoop(float seconds) {
    if (_reloadingBanner.valid()) return;
    ScriptLog("Start to refreshBanner");
    _reloadingBanner = StartCoroutine(RefreshingBanner(seconds));
}

engine::Routine YandexBanner::RefreshingBanner(float updatingTime) {
    // The countdown also runs while the banner is hidden, but the swap waits until it is shown.
    // With 60 s, a banner hidden at 50 s and shown again at 80 s is replaced right after it
    // reappears, and then a full 60 s starts.
    float countdown = updatingTime;
    for (;;) {
        co_await engine::NextFrame();
        countdown -= engine::Time::deltaTime();
        if (countdown > 0) continue;
        while (!_isShowingNominaly) co_await engine::NextFrame();
        countdown = updatingTime;
        UpdateExistsBanner();
    }
}

void YandexBanner::UpdateExistsBanner() {
    ScriptLog("Updating exist banner");
    // Only the view is replaced; the loaded and shown flags keep their values, so OnLoaded can
    // restore the visible state.
    DestroyView();
    LoadAd();
}

void YandexBanner::Show() {
    // A request made before the first load is not remembered; the caller has to ask again. The
    // logged value tells the cases apart: False means not loaded yet, True means already shown.
    if (!_isLoaded || _isShowingNominaly) {
        ScriptLog("Can't Show: " + Bool(_isLoaded));
        return;
    }
    ScriptLog("Shown");
    _isShowingNominaly = true;
    if (_banner) _banner->Show();
}

void YandexBanner::Hide() {
    // Cleared even when there is no view, so a load still under way ends hidden.
    _isShowingNominaly = false;
    if (_banner) _banner->Hide();
}

engine::Vec2 YandexBanner::GetBannerSize() {
    ScriptLog("BannerSize: (" + std::to_string(_bannerMaxPixelSize.x) + ", " + std::to_string(_bannerMaxPixelSize.y) + ")");
    return _bannerMaxPixelSize;
}

void YandexBanner::Dispose() {
    // The coroutine stops first, so it cannot load a new view after this one is destroyed.
    _reloadingBanner.Stop();
    DestroyView();
    _isShowingNominaly = _isLoaded = false;
}

AdPosition YandexBanner::ConvertBannerPos_Vanta2Yandex(BannerPos pos) {
    switch (pos) {
        case BannerPos::TOP_LEFT: return AdPosition::TopLeft;
        case BannerPos::TOP_CENTER: return AdPosition::TopCenter;
        case BannerPos::TOP_RIGHT: return AdPosition::TopRight;
        case BannerPos::BOTTOM_LEFT: return AdPosition::BottomLeft;
        case BannerPos::BOTTOM_CENTER: return AdPosition::BottomCenter;
        case BannerPos::BOTTOM_RIGHT: return AdPosition::BottomRight;
        case BannerPos::CENTER_CENTER: return AdPosition::Center;
        default: break;
    }
    // A position without a Yandex counterpart throws instead of falling back to some default
    // place.
    throw std::invalid_argument(std::string("Can't convert BannerPos '") + ToString(pos) + "' into a Yandex AdPosition");
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
