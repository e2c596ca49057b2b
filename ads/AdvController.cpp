/*
 * Gives scenes and other game code simple calls for ads and passes them on to the injected
 * IAdsService. The first instance to start becomes the shared one and survives scene changes,
 * while later copies remove themselves after asking for the banner. Calls work without a service
 * too: queries answer false and show requests log an error. The hint dialog is tied in here,
 * closed before a rewarded ad and reopened only after a success.
 */
#include "ads/AdvController.h"

#include "ads/IAdsService.h"
#include "ads/IHintDialog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace VantaSubmodules::VantaCommon::AdsService {
namespace {

const engine::Register<AdvController> kRegister("AdvController", &AdvController::Describe);

// Returns void so that void methods can log and leave in a single return statement.
void LogNoService(const char* operation) {
    engine::Log::Error(std::string("Ads.") + operation + ": there is no ads service");
}

}  // namespace

engine::Ref<AdvController> AdvController::_instance;

void AdvController::Describe(engine::TypeBuilder<AdvController>& t) {
    t.Method("ShowRewardedVideo", &AdvController::ShowRewardedVideo);
    t.Method("ShowInterstitial", &AdvController::ShowInterstitial);
    t.Method("SetRewardAndCloseAdsWindow", &AdvController::SetRewardAndCloseAdsWindow);
    t.Construct(&AdvController::Construct);
}

// The pointer is borrowed, not owned, and may be null; the methods below test it before use.
void AdvController::Construct(IAdsService* adsService) {
    _adsService = adsService;
}

AdvController* AdvController::instance() {
    return _instance.Get();
}

void AdvController::Start() {
    // The routine asks for banners at once, so also a copy that removes itself asks once more.
    StartCoroutine(ShowBannerOnStart());
    if (!_instance) {
        _instance = this;
        // Without this the shared instance would go away with the scene that created it.
        engine::GameObject::DontDestroyOnLoad(&gameObject());
    } else if (_instance.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
    }
}

engine::Routine AdvController::ShowBannerOnStart() {
    ShowHideBanner(true);
    co_await engine::WaitForSeconds(0.1f);
}

bool AdvController::IsInterstitialOnCooldown() const {
    return _adsService && _adsService->IsInterstitialOnCooldown();
}

void AdvController::ShowHideBanner(bool show) {
    engine::Log::Info(std::string("Ads.ShowHideBanner - ") + (show ? "True" : "False"));
    if (!_adsService) return LogNoService("ShowHideBanner");
    if (show) {
        _adsService->ShowBanners();
    } else {
        _adsService->HideBanners();
    }
}

// Reports availability only. With AdsService behind it, a paused reward type can still answer true
// here and then fail to show.
bool AdvController::RewardIsReady() {
    return _adsService && _adsService->IsReadyForShow(AdsType::Reward);
}

void AdvController::ShowRewardedVideo() {
    engine::Log::Info("Ads.ShowRewarded");
    if (!_adsService) return LogNoService("ShowRewarded");
    // No callback is passed, so the outcome of the video is not reported to anyone; code that
    // grants something needs SetRewardAndCloseAdsWindow or the service itself.
    _adsService->ShowReward(nullptr);
}

void AdvController::ShowInterstitial() {
    engine::Log::Info("Ads.ShowInterstitial");
    // Without a service this test is false, so the call goes on to the error below instead of
    // being taken for a cooldown.
    if (IsInterstitialOnCooldown()) {
        engine::Log::Info("Ads.ShowInterstitial: SKIP - interstitial on cooldown");
        return;
    }
    if (!_adsService) return LogNoService("ShowInterstitial");
    _adsService->ShowInterstitial(nullptr);
}

void AdvController::SetRewardAndCloseAdsWindow() {
    engine::Log::Info("Ads.SetRewardAndCloseAdsWindow");
    if (IHintDialog* dialog = IHintDialog::Instance()) dialog->CloseWindow();
    if (!_adsService) return LogNoService("SetRewardAndCloseAdsWindow");
    // The lambda captures nothing, so it stays valid if this controller is destroyed during the
    // ad. It may also run before ShowReward returns, when the service refuses at once.
    _adsService->ShowReward([](bool success) {
        if (!success) return;
        // Looked up again: the dialog may have been replaced while the video played.
        if (IHintDialog* dialog = IHintDialog::Instance()) {
            // The dialog is opened again before the hint is invoked, since it was closed ahead of
            // the ad.
            dialog->ReOpen();
            dialog->ShowHintInvoke();
        }
    });
}

void AdvController::ShowInterstitialWithLoading(std::function<void()> closeCallback) {
    engine::Log::Info("Ads.ShowInterstitialWithLoading");
    if (!_adsService) {
        LogNoService("ShowInterstitialWithLoading");
        // The caller is waiting to continue, so the callback also runs when there is no service;
        // otherwise its flow would stop here.
        if (closeCallback) closeCallback();
        return;
    }
    _adsService->ShowInterstitial([closeCallback] {
        if (closeCallback) closeCallback();
    });
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
