/*
 * Runs full-screen ads and banners over one AdNetwork. LoadFor and ShowFor hold the flow that
 * interstitial and rewarded ads share, while each class supplies its own events and the clearing
 * of them. Pending answers hold a shared pointer, so an ad stays alive until they have run; it is
 * the _destroyed flag, not the object's lifetime, that silences a late load answer.
 */
#include "sdk/yandex/YandexMobileAds.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "sdk/AdNetwork.h"
#include "sdk/TestAdWindow.h"

namespace sdk::yandex {
namespace {

std::atomic<bool>& Consent() {
    static std::atomic<bool> consent{false};
    return consent;
}

}  // namespace

AdNetwork& MobileAds::Network() {
    static AdNetwork network("yandex", "Yandex");
    static bool registered = [] {
        // The static outlives an engine run, so consent is withdrawn here and the next run starts
        // without it.
        SdkThread::OnEngineGone([] { Consent() = false; });
        return true;
    }();
    (void)registered;
    return network;
}

void MobileAds::SetUserConsent(bool consent) { Consent() = consent; }
bool MobileAds::UserConsent() { return Consent(); }

// 160 dpi gives 1 and 320 gives 2. The 0.5 floor also keeps ConvertPixelsToDp from dividing by
// zero.
float ScreenUtils::GetScreenScale() { return std::max(0.5f, engine::Screen::dpi() / 160.0f); }

int ScreenUtils::ConvertPixelsToDp(int pixels) {
    // The cast drops the fraction: 100 pixels at a scale of 1.5 become 66 dp.
    return static_cast<int>(static_cast<float>(pixels) / GetScreenScale());
}

void FullscreenAd::Destroy() {
    _destroyed = true;
    // The show handlers do not test _destroyed, so emptying the events is what keeps their late
    // calls from reaching subscribers.
    ClearEvents();
}

void FullscreenAd::LoadFor(const std::shared_ptr<FullscreenAd>& self) {
    if (_destroyed) return;
    MobileAds::Network().Load([self](std::optional<SandboxError> error) {
        // Tested again because Destroy may have been called while the load was pending.
        if (self->_destroyed) return;
        if (error) {
            self->RaiseFailedToLoad({error->message});
        } else {
            self->_loaded = true;
            self->RaiseLoaded();
        }
    });
}

void FullscreenAd::ShowFor(const std::shared_ptr<FullscreenAd>& self, bool rewarded) {
    AdNetwork& n = MobileAds::Network();
    if (!IsLoaded()) {
        n.Answer([self] { self->RaiseFailedToShow({"the ad is not loaded"}); });
        return;
    }
    AdNetwork::ShowHandlers h;
    h.opened = [self] { self->RaiseShown(); };
    h.failed = [self](const std::string& message) { self->RaiseFailedToShow({message}); };
    h.closed = [self] { self->RaiseDismissed(); };
    // Left empty for interstitials, so they have no path to a reward event.
    if (rewarded) h.rewarded = [self] { self->RaiseRewarded(); };
    n.Show(rewarded ? AdNetwork::Format::Rewarded : AdNetwork::Format::Interstitial, std::move(h));
    // Reached only if n.Show returns normally; an exception from it leaves the ad unmarked.
    _shown = true;
}

void Interstitial::ClearEvents() {
    OnInterstitialLoaded.Clear();
    OnInterstitialFailedToLoad.Clear();
    OnInterstitialShown.Clear();
    OnInterstitialDismissed.Clear();
    OnInterstitialFailedToShow.Clear();
}

void RewardedAd::ClearEvents() {
    OnRewardedAdLoaded.Clear();
    OnRewardedAdFailedToLoad.Clear();
    OnRewardedAdShown.Clear();
    OnRewardedAdDismissed.Clear();
    OnRewarded.Clear();
    OnRewardedAdFailedToShow.Clear();
}

Banner::Banner(std::string adUnitId, BannerAdSize size, AdPosition position)
    : _adUnitId(std::move(adUnitId)), _size(size), _position(position) {}

void Banner::LoadAd(const AdRequest&) {
    if (_destroyed) return;
    AdNetwork& n = MobileAds::Network();
    if (!_window.Get()) {
        bool top = _position == AdPosition::TopLeft || _position == AdPosition::TopCenter ||
                   _position == AdPosition::TopRight;
        _window = TestAdWindow::OpenBanner(n.displayName(), top, _size.Height * ScreenUtils::GetScreenScale());
    }
    // Requires the banner to be owned by a shared_ptr; otherwise this throws std::bad_weak_ptr.
    auto self = shared_from_this();
    n.Load([self](std::optional<SandboxError> error) {
        if (self->_destroyed) return;
        if (error) {
            self->OnAdFailedToLoad.Raise({error->message});
        } else {
            self->OnAdLoaded.Raise();
        }
    });
}

void Banner::Show() {
    if (TestAdWindow* w = _window.Get()) w->SetVisible(true);
}

void Banner::Hide() {
    if (TestAdWindow* w = _window.Get()) w->SetVisible(false);
}

void Banner::Destroy() {
    // Set first so that a pending load answer is dropped. It also stops LoadAd from opening a new
    // window, and with the reference cleared below, Show and Hide do nothing.
    _destroyed = true;
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    if (TestAdWindow* w = _window.Get()) w->Dismiss();
    _window = nullptr;
}

bool Banner::IsVisible() const {
    TestAdWindow* w = _window.Get();
    return w && w->IsVisible();
}

}  // namespace sdk::yandex
