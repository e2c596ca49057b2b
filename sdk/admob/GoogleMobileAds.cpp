/*
 * Implements the AdMob calls on top of one shared AdNetwork, which decides how loads and shows
 * turn out. A load makes the ad object first and hands it, or an error, to the callback when the
 * network answers; a show gives the network handlers that raise the ad's events. Banners instead
 * own a TestAdWindow strip, opened by their first load. The request configuration and the
 * initialize count share one mutex and are reset with the engine, as are the app state listeners.
 */
#include "sdk/admob/GoogleMobileAds.h"

#include <algorithm>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "sdk/AdNetwork.h"
#include "sdk/TestAdWindow.h"

namespace sdk::admob {
namespace {

// The mutex guards both fields below it; they are read and written only while it is held.
struct State {
    std::mutex mutex;
    RequestConfiguration configuration;
    int initializeCalls = 0;
};

State& S() {
    static State state;
    return state;
}

// The SDK's error codes for the sandbox's load errors.
LoadAdError ToLoadError(const SandboxError& e) {
    // Any kind other than the two named here, an empty one included, becomes code 3.
    if (e.kind == "network") return {2, e.message};
    if (e.kind == "invalid_request") return {1, e.message};
    return {3, e.message};
}

// Watches the application's focus for AppStateEventNotifier.
class AppStateWatcher : public engine::Component {
public:
    void OnApplicationFocus(bool hasFocus) override {
        // Does not call listeners itself: Simulate posts the change to the SDK thread.
        AppStateEventNotifier::Simulate(hasFocus ? AppState::Foreground : AppState::Background);
    }
};
const engine::Register<AppStateWatcher> kWatcher("AdmobAppStateWatcher");
engine::Ref<AppStateWatcher>& Watcher() {
    static engine::Ref<AppStateWatcher> watcher;
    return watcher;
}

// The pending answer holds the ad by shared_ptr, so it lives until the callback has it. The
// callback gets either the ad and no error or a null ad and an error, never both; after a failure
// the unused ad goes away with the answer.
template <class Ad>
void LoadInto(std::shared_ptr<Ad> ad,
              std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> callback) {
    MobileAds::Network().Load([ad, callback = std::move(callback)](std::optional<SandboxError> error) {
        if (!callback) return;
        if (error) {
            callback(nullptr, ToLoadError(*error));
        } else {
            callback(ad, std::nullopt);
        }
    });
}

}  // namespace

RequestConfigurationBuilder& RequestConfigurationBuilder::SetTagForChildDirectedTreatment(
    admob::TagForChildDirectedTreatment tag) {
    _config.TagForChildDirectedTreatment = tag;
    return *this;
}

RequestConfigurationBuilder& RequestConfigurationBuilder::SetTestDeviceIds(std::vector<std::string> ids) {
    _config.TestDeviceIds = std::move(ids);
    return *this;
}

std::shared_ptr<RequestConfiguration> RequestConfigurationBuilder::build() const {
    return std::make_shared<RequestConfiguration>(_config);
}

AdRequestBuilder& AdRequestBuilder::AddExtra(std::string key, std::string value) {
    _request.Extras[std::move(key)] = std::move(value);
    return *this;
}

AdNetwork& MobileAds::Network() {
    static AdNetwork network("admob", "AdMob");
    // Exists only for its initializer, which the language runs once, on the first call.
    // Registering in the plain function body would add another reset on every call.
    static bool registered = [] {
        SdkThread::OnEngineGone([] {
            std::lock_guard lock(S().mutex);
            S().configuration = {};
            S().initializeCalls = 0;
            // Drops the listeners registered under the old engine, so the next one does not call
            // into objects that went with it.
            AppStateEventNotifier::AppStateChanged().Clear();
        });
        return true;
    }();
    (void)registered;
    return network;
}

void MobileAds::Initialize(std::function<void(InitializationStatus)> onComplete) {
    AdNetwork& n = Network();
    SdkThread::Attach();
    {
        // The inner block releases the lock before the network is used. The count goes up first,
        // so a call that throws below is still counted.
        std::lock_guard lock(S().mutex);
        ++S().initializeCalls;
    }
    AdSandbox s = n.Settings();
    n.ThrowIfAsked(s, "initialize");
    n.Answer(s, n.DrawLatency(s), [onComplete = std::move(onComplete)] {
        if (onComplete) onComplete(InitializationStatus{});
    });
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    std::lock_guard lock(S().mutex);
    S().configuration = configuration;
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    std::lock_guard lock(S().mutex);
    return S().configuration;
}

int MobileAds::InitializeCalls() {
    std::lock_guard lock(S().mutex);
    return S().initializeCalls;
}

// ---------------------------------------------------------------- full-screen ads

void FullScreenAd::Destroy() {
    _destroyed = true;
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentFailed.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdPaid.Clear();
}

// Each handler holds self, so the ad outlives the caller's last reference while its events are
// pending. onReward is null for formats without a reward.
void FullScreenAd::ShowAs(const std::shared_ptr<FullScreenAd>& self, int format,
                          std::function<void()> onReward) {
    if (!self->CanShowAd()) return;
    AdNetwork::ShowHandlers h;
    // Events are raised on the ad object; an ad destroyed meanwhile has no handlers left.
    h.opened = [self] { self->OnAdFullScreenContentOpened.Raise(); };
    h.failed = [self](const std::string& message) {
        self->OnAdFullScreenContentFailed.Raise(AdError{0, message});
    };
    h.closed = [self] { self->OnAdFullScreenContentClosed.Raise(); };
    h.rewarded = std::move(onReward);
    MobileAds::Network().Show(static_cast<AdNetwork::Format>(format), std::move(h));
    // Set only after Show returns, so an exception from it leaves the ad not marked as shown.
    self->_shown = true;
}

// The ad unit id and the request are ignored here, as in the other full-screen loads, so they do
// not affect the outcome.
void InterstitialAd::Load(const std::string&, const AdRequest&, LoadCallback callback) {
    LoadInto(std::make_shared<InterstitialAd>(), std::move(callback));
}

void InterstitialAd::Show() {
    // shared_from_this needs an ad already owned by a shared_ptr, as Load creates it; on any other
    // it throws std::bad_weak_ptr.
    ShowAs(shared_from_this(), static_cast<int>(AdNetwork::Format::Interstitial), nullptr);
}

void RewardedAd::Load(const std::string&, const AdRequest&, LoadCallback callback) {
    LoadInto(std::make_shared<RewardedAd>(), std::move(callback));
}

void RewardedAd::Show(std::function<void(Reward)> onReward) {
    ShowAs(shared_from_this(), static_cast<int>(AdNetwork::Format::Rewarded), [onReward] {
        if (onReward) onReward(Reward{});
    });
}

void RewardedInterstitialAd::Load(const std::string&, const AdRequest&, LoadCallback callback) {
    LoadInto(std::make_shared<RewardedInterstitialAd>(), std::move(callback));
}

void RewardedInterstitialAd::Show(std::function<void(Reward)> onReward) {
    // Uses the same format as RewardedAd, so the network is asked for the same kind of show.
    ShowAs(shared_from_this(), static_cast<int>(AdNetwork::Format::Rewarded), [onReward] {
        if (onReward) onReward(Reward{});
    });
}

void AppOpenAd::Load(const std::string&, ScreenOrientation, const AdRequest&, LoadCallback callback) {
    LoadInto(std::make_shared<AppOpenAd>(), std::move(callback));
}

void AppOpenAd::Show() {
    ShowAs(shared_from_this(), static_cast<int>(AdNetwork::Format::AppOpen), nullptr);
}

// ---------------------------------------------------------------- app state

SdkEvent<AppState>& AppStateEventNotifier::AppStateChanged() {
    static SdkEvent<AppState> event;
    return event;
}

void AppStateEventNotifier::Watch() {
    engine::Engine* e = engine::Engine::Current();
    // Repeated calls keep one watcher. Once that watcher is gone its Ref reads as null, and the
    // next call creates a new one in the current engine.
    if (!e || Watcher().Get()) return;
    engine::GameObject* obj = e->CreateObject("AdmobAppStateWatcher");
    engine::GameObject::DontDestroyOnLoad(obj);
    Watcher() = obj->AddComponent<AppStateWatcher>();
}

void AppStateEventNotifier::Simulate(AppState state) {
    SdkThread::Attach();
    MobileAds::Network().thread().Post(0, [state] { AppStateChanged().Raise(state); });
}

// ---------------------------------------------------------------- banners

float ScreenScale() {
    // Pixels per density-independent unit: 160 dpi gives 1 and 480 gives 3. The floor of 0.5 also
    // keeps the divisions below from dividing by zero when the dpi is reported as 0.
    return std::max(0.5f, engine::Screen::dpi() / 160.0f);
}

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    float scale = ScreenScale();
    int w = width == FullWidth ? static_cast<int>(engine::Screen::width() / scale) : width;
    float screenHeightDp = engine::Screen::height() / scale;
    // A 1080 by 2400 screen at 480 dpi is 360 by 800 units, so a full-width banner is 360 wide and
    // 90 high. At 1080 by 1920 the height is 640 units and the banner 50.
    return AdSize{w, screenHeightDp >= 720 ? 90 : 50};
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : _adUnitId(std::move(adUnitId)), _size(size), _position(position) {}

BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest&) {
    if (_destroyed) return;
    AdNetwork& n = MobileAds::Network();
    // Later loads keep the strip that is already there, along with its visibility. A new one
    // starts hidden, so a Show made before the first LoadAd has no effect on it.
    if (!_window.Get()) {
        bool top = _position == AdPosition::Top || _position == AdPosition::TopLeft ||
                   _position == AdPosition::TopRight;
        // The height is converted to pixels, so 50 units at scale 3 give 150. Any position other
        // than the three top ones puts the strip at the bottom.
        _window = TestAdWindow::OpenBanner(n.displayName(), top, _size.Height * ScreenScale());
    }
    auto self = shared_from_this();
    n.Load([self](std::optional<SandboxError> error) {
        // The answer keeps the view alive through self, so a view destroyed while loading is still
        // valid here and simply stays silent.
        if (self->_destroyed) return;
        if (error) {
            self->OnBannerAdLoadFailed.Raise(ToLoadError(*error));
        } else {
            self->OnBannerAdLoaded.Raise();
        }
    });
}

void BannerView::Show() {
    if (TestAdWindow* w = _window.Get()) w->SetVisible(true);
}

void BannerView::Hide() {
    if (TestAdWindow* w = _window.Get()) w->SetVisible(false);
}

void BannerView::Destroy() {
    // Set first: it turns later LoadAd calls and pending answers into no-ops. With the window
    // reference cleared below, Show and Hide do nothing either.
    _destroyed = true;
    OnBannerAdLoaded.Clear();
    OnBannerAdLoadFailed.Clear();
    OnAdFullScreenContentOpened.Clear();
    OnAdFullScreenContentClosed.Clear();
    OnAdPaid.Clear();
    if (TestAdWindow* w = _window.Get()) w->Dismiss();
    _window = nullptr;
}

float BannerView::GetWidthInPixels() const {
    TestAdWindow* w = _window.Get();
    // This is the strip's width, the full screen width whatever AdSize asked for, and 0 before the
    // first load or after Destroy.
    return w ? w->SizePixels().x : 0;
}

float BannerView::GetHeightInPixels() const {
    TestAdWindow* w = _window.Get();
    return w ? w->SizePixels().y : 0;
}

bool BannerView::IsVisible() const {
    TestAdWindow* w = _window.Get();
    return w && w->IsVisible();
}

}  // namespace sdk::admob
