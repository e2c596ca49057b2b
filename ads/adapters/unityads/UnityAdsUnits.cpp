/*
 * Runs Unity Ads placements as units that load, show and reload. The full-screen units hand
 * themselves to the SDK as weak listeners, while the banner passes callbacks in its options.
 * Either way the SDK's answer goes through Poster to the unit, which updates its flags; a
 * full-screen unit ends a round by calling the stored callback and booking the next load. A show
 * needs _isLoaded, set by OnLoaded; a full-screen show uses the ad up, whereas the banner stays
 * loaded.
 */
#include "ads/adapters/unityads/UnityAdsUnits.h"

#include <cmath>
#include <stdexcept>

#include "ads/adapters/StoreSettings.h"
#include "engine/core/Screen.h"

namespace VantaSubmodules::VantaCommon::AdsService {
namespace {

std::string Bool(bool b) { return b ? "True" : "False"; }

}  // namespace

using namespace sdk::unityads;

// ---------------------------------------------------------------- full-screen units

void UnityAdsFullscreenUnit::Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
                                  const Config::AppConfig& appConfig) {
    _mobileStoreConfig = TargetStoreConfig(appConfig);
    SetScriptName(_logName);
    ScriptLog("Init");
    SetCoroutinePlayer(host);
    SetMaintThreadExecutor(executor);
    // Comes last because it needs the placement settings, the executor for the SDK's answer and
    // the coroutine player for a delayed retry.
    LoadAd();
}

void UnityAdsFullscreenUnit::LoadAd() {
    // A reload that fires while an ad is held ends here, so the held ad is not requested again.
    if (_isLoaded) return;
    ScriptLog("LoadAd");
    // The unit must be owned by a shared_ptr, or shared_from_this throws std::bad_weak_ptr. The
    // SDK gets only a weak listener, which does not keep the unit alive.
    auto self = std::static_pointer_cast<UnityAdsFullscreenUnit>(shared_from_this());
    if (!SdkCall("LoadAd", [&] { Advertisement::Load(PlacementId(), std::weak_ptr<IUnityAdsLoadListener>(self)); }))
        OnLoadFail(PlacementId() + " - INTERNAL_ERROR - the load call failed");
}

void UnityAdsFullscreenUnit::OnUnityAdsAdLoaded(const std::string&) {
    Poster<UnityAdsFullscreenUnit>()([](UnityAdsFullscreenUnit& u) { u.OnLoaded(); });
}

void UnityAdsFullscreenUnit::OnUnityAdsFailedToLoad(const std::string& placementId, UnityAdsLoadError error,
                                                    const std::string& message) {
    // Built before posting, because the parameters are references that may end with this call
    // while the posted task can run later.
    std::string text = placementId + " - " + ToString(error) + " - " + message;
    Poster<UnityAdsFullscreenUnit>()([text](UnityAdsFullscreenUnit& u) { u.OnLoadFail(text); });
}

void UnityAdsFullscreenUnit::OnUnityAdsShowFailure(const std::string& placementId, UnityAdsShowError error,
                                                   const std::string& message) {
    std::string text = placementId + " - " + ToString(error) + " - " + message;
    Poster<UnityAdsFullscreenUnit>()([text](UnityAdsFullscreenUnit& u) { u.OnFailedToOpen(text); });
}

void UnityAdsFullscreenUnit::OnUnityAdsShowStart(const std::string&) {
    Poster<UnityAdsFullscreenUnit>()([](UnityAdsFullscreenUnit& u) { u.OnOpened(); });
}

void UnityAdsFullscreenUnit::OnUnityAdsShowComplete(const std::string&, UnityAdsShowCompletionState state) {
    // Only COMPLETED counts as a full view. A skipped ad becomes false, which the reward unit
    // hands on as no reward.
    bool completed = state == UnityAdsShowCompletionState::COMPLETED;
    Poster<UnityAdsFullscreenUnit>()([completed](UnityAdsFullscreenUnit& u) { u.OnClosed(completed); });
}

void UnityAdsFullscreenUnit::OnLoaded() {
    ScriptLog("OnLoaded");
    _isLoaded = true;
}

void UnityAdsFullscreenUnit::OnLoadFail(std::string text) {
    ScriptLog("OnLoadFail: '" + text + "'");
    RequestNewAdAfter(_mobileStoreConfig.UnityAds_waitLoadAfterErrorSeconds);
}

void UnityAdsFullscreenUnit::OnOpened() {
    ScriptLog("OnOpened");
    _isShowing = true;
}

bool UnityAdsFullscreenUnit::ShowPlacement() {
    ScriptLog("Show");
    // Cleared before the SDK call: the ad counts as spent however the call ends, a second Show is
    // turned away, and the later LoadAd would return early if the flag were still set.
    _isLoaded = false;
    auto self = std::static_pointer_cast<UnityAdsFullscreenUnit>(shared_from_this());
    return SdkCall("Show", [&] { Advertisement::Show(PlacementId(), std::weak_ptr<IUnityAdsShowListener>(self)); });
}

void UnityAdsFullscreenUnit::RequestNewAdAfter(int seconds) {
    // A weak pointer lets a pending reload do nothing once the unit is destroyed. The downcast is
    // valid because the pointer came from this same unit.
    auto weak = weak_from_this();
    Reload(static_cast<float>(seconds), [weak] {
        if (auto u = weak.lock()) static_cast<UnityAdsFullscreenUnit&>(*u).LoadAd();
    });
}

void UnityAdsInterstitial::Show(std::function<void()> callback) {
    if (!_isLoaded) return;
    _callOnClose = std::move(callback);
    // A show call that fails at once takes the path of a failure the SDK reports later, so the
    // caller still gets its callback and a reload is booked.
    if (!ShowPlacement()) OnFailedToOpen(PlacementId() + " - INTERNAL_ERROR - the show call failed");
}

void UnityAdsInterstitial::OnClosed(bool) {
    ScriptLog("OnClosed");
    // Cleared before the callback, so code run from it finds no ad marked as showing. The callback
    // is called through a local copy, which stays alive even if _callOnClose is assigned
    // meanwhile.
    _isShowing = false;
    if (auto callback = _callOnClose) callback();
    RequestNewAdAfter(_mobileStoreConfig.UnityAds_waitLoadAfterNormalSeconds);
}

void UnityAdsInterstitial::OnFailedToOpen(std::string text) {
    ScriptLog("OnFailedToOpen: '" + text + "'");
    _isShowing = false;
    if (auto callback = _callOnClose) callback();
    RequestNewAdAfter(_mobileStoreConfig.UnityAds_waitLoadAfterErrorSeconds);
}

void UnityAdsReward::Show(std::function<void(bool)> callback) {
    if (!_isLoaded) return;
    _callOnClose = std::move(callback);
    if (!ShowPlacement()) OnFailedToOpen(PlacementId() + " - INTERNAL_ERROR - the show call failed");
}

void UnityAdsReward::OnClosed(bool completed) {
    ScriptLog(std::string("OnClosed: gain=") + Bool(completed));
    _isShowing = false;
    if (auto callback = _callOnClose) callback(completed);
    RequestNewAdAfter(_mobileStoreConfig.UnityAds_waitLoadAfterNormalSeconds);
}

void UnityAdsReward::OnFailedToOpen(std::string text) {
    ScriptLog("OnFailedToOpen: '" + text + "'");
    _isShowing = false;
    if (auto callback = _callOnClose) callback(false);
    // A failed show waits the error delay, where a normal close waits the after-close delay.
    RequestNewAdAfter(_mobileStoreConfig.UnityAds_waitLoadAfterErrorSeconds);
}

// ---------------------------------------------------------------- banner

void UnityAdsBanner::Init(Framework::GlobalCoroutinePlayer* host, Framework::IMainThreadExecutor* executor,
                          const Config::AppConfig& appConfig) {
    _mobileStoreConfig = TargetStoreConfig(appConfig);
    SetScriptName("UnityAds - Banner");
    ScriptLog("Init");
    SetCoroutinePlayer(host);
    SetMaintThreadExecutor(executor);
    _bannerPosition = BannerPosition::TOP_CENTER;
    // A screen that reports no density counts as 160 dpi, which avoids a division by zero.
    // Example: 1080 x 1920 pixels at 480 dpi are 2.25 x 4 inches, a diagonal of about 4.59.
    float dpi = engine::Screen::dpi() > 0 ? engine::Screen::dpi() : 160;
    float w = engine::Screen::width() / dpi, h = engine::Screen::height() / dpi;
    _deviceDiagonalInInches = std::sqrt(w * w + h * h);
    SdkCall("SetPosition", [&] { Advertisement::Banner::SetPosition(_bannerPosition); });
    LoadAd();
}

void UnityAdsBanner::LoadAd() {
    ScriptLog("LoadAd");
    auto post = Poster<UnityAdsBanner>();
    BannerLoadOptions options;
    options.loadCallback = [post] { post([](UnityAdsBanner& u) { u.OnLoaded(); }); };
    // The message is copied into the posted task, since the reference may no longer be valid when
    // the main thread runs it.
    options.errorCallback = [post](const std::string& message) {
        post([message](UnityAdsBanner& u) { u.OnLoadFailed(message); });
    };
    if (!SdkCall("LoadAd", [&] { Advertisement::Banner::Load(_mobileStoreConfig.UnityAds_idBanner, options); }))
        OnLoadFailed("the load call failed");
}

void UnityAdsBanner::OnLoaded() {
    ScriptLog("OnLoaded");
    _isLoaded = true;
}

void UnityAdsBanner::OnLoadFailed(std::string message) {
    ScriptLog("OnLoadFailed: '" + message + "'");
    auto weak = weak_from_this();
    Reload(static_cast<float>(_mobileStoreConfig.UnityAds_waitLoadAfterErrorSeconds), [weak] {
        if (auto u = weak.lock()) static_cast<UnityAdsBanner&>(*u).LoadAd();
    });
}

void UnityAdsBanner::Show() {
    if (!_isLoaded || _isShowingNominaly) {
        // Logs the two conditions a show needs, loaded and not yet shown: a loaded banner that is
        // already up gives "True, False".
        ScriptLog("Can't Show: " + Bool(_isLoaded) + ", " + Bool(!_isShowingNominaly));
        return;
    }
    ScriptLog("Show");
    auto post = Poster<UnityAdsBanner>();
    BannerOptions options;
    // _isShowingReal follows what the SDK reports, possibly later, while _isShowingNominaly
    // changes at once with Show and Hide and is the flag that guards both and GetBannerSize.
    options.showCallback = [post] {
        post([](UnityAdsBanner& u) {
            u._isShowingReal = true;
            u.ScriptLog("real SHOWNED");
        });
    };
    options.hideCallback = [post] {
        post([](UnityAdsBanner& u) {
            u._isShowingReal = false;
            u.ScriptLog("real HIDDEN");
        });
    };
    SdkCall("Show", [&] { Advertisement::Banner::Show(_mobileStoreConfig.UnityAds_idBanner, options); });
    _isShowingNominaly = true;
}

void UnityAdsBanner::Hide() {
    if (!_isShowingNominaly) {
        ScriptLog("Can't Hide: False");
        return;
    }
    ScriptLog("Hide");
    // False hides the banner without destroying it. _isLoaded stays set as well, so the next Show
    // needs no new load.
    SdkCall("Hide", [] { Advertisement::Banner::Hide(false); });
    _isShowingNominaly = false;
}

engine::Vec2 UnityAdsBanner::GetBannerSize() {
    if (!_isShowingNominaly) return {0, 0};
    // Scales a height given for 160 dpi to the screen's density. Example: at 480 dpi a 4.59-inch
    // screen gives 3 * 50 = 150 pixels, and at 320 dpi a 9.43-inch one gives 2 * 90 = 180. A
    // diagonal of exactly 6.5 still takes the lower height.
    float height = engine::Screen::dpi() / 160.0f * (_deviceDiagonalInInches > 6.5f ? 90.0f : 50.0f);
    return {static_cast<float>(engine::Screen::width()), height};
}

BannerPosition UnityAdsBanner::ConvertBannerPos_Vanta2UnityAds(BannerPos pos) {
    switch (pos) {
        case BannerPos::TOP_LEFT: return BannerPosition::TOP_LEFT;
        case BannerPos::TOP_CENTER: return BannerPosition::TOP_CENTER;
        case BannerPos::TOP_RIGHT: return BannerPosition::TOP_RIGHT;
        case BannerPos::BOTTOM_LEFT: return BannerPosition::BOTTOM_LEFT;
        case BannerPos::BOTTOM_CENTER: return BannerPosition::BOTTOM_CENTER;
        case BannerPos::BOTTOM_RIGHT: return BannerPosition::BOTTOM_RIGHT;
        case BannerPos::CENTER_CENTER: return BannerPosition::CENTER;
        // A position without a case of its own leaves the switch here and reaches the throw, so no
        // substitute position is chosen silently.
        default: break;
    }
    throw std::invalid_argument(std::string("Strange use of '") + ToString(pos) +
                                "' (Can't convert 'Vanta' BannerPos into 'UnityAds' BannerPosition)");
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
