#pragma once
// Stand-in of the Google Mobile Ads SDK (AdMob): the calls, callbacks, events, error objects and
// states the AdMob adapter uses, answering on the SDK's own thread as the sandbox decides
// (sdk/Sandbox.h, network "admob"). Full-screen ads and banners are test-ad windows
// (sdk/TestAdWindow.h).
//
// Threads: every call is made on the main thread; every callback and event is raised on the
// SDK's thread, later than the call that caused it. Ad objects are shared: an answer that
// arrives after Destroy is dropped.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/SdkEvent.h"

namespace sdk {
class AdNetwork;
class TestAdWindow;
}

namespace sdk::admob {

struct AdError {
    int code = 0;
    std::string message;
    std::string GetMessage() const { return message; }
    int GetCode() const { return code; }
};
using LoadAdError = AdError;

struct Reward {
    std::string Type = "coins";
    double Amount = 1;
};

struct AdValue {
    long long Value = 0;
    std::string CurrencyCode = "USD";
};

enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
    admob::TagForChildDirectedTreatment TagForChildDirectedTreatment = admob::TagForChildDirectedTreatment::Unspecified;
    std::vector<std::string> TestDeviceIds;
};

class RequestConfigurationBuilder {
public:
    RequestConfigurationBuilder& SetTagForChildDirectedTreatment(TagForChildDirectedTreatment tag);
    RequestConfigurationBuilder& SetTestDeviceIds(std::vector<std::string> ids);
    // The configuration (never missing in this stand-in; the adapter still checks).
    std::shared_ptr<RequestConfiguration> build() const;

private:
    RequestConfiguration _config;
};

struct AdRequest {
    std::map<std::string, std::string> Extras;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddExtra(std::string key, std::string value);
    AdRequest Build() const { return _request; }

private:
    AdRequest _request;
};

struct InitializationStatus {
    bool complete = true;
};

class MobileAds {
public:
    // Starts the SDK; onComplete on the SDK thread after a latency.
    static void Initialize(std::function<void(InitializationStatus)> onComplete);
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration GetRequestConfiguration();
    // Inspection: Initialize calls in this run.
    static int InitializeCalls();
    // The network behind the stand-in (its thread and sandbox).
    static AdNetwork& Network();
};

// Orientation of an app-open ad.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// What the full-screen formats share: events and the shown state.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<AdError> OnAdFullScreenContentFailed;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AdValue> OnAdPaid;
    // Loaded, not shown yet, not destroyed.
    bool CanShowAd() const { return !_shown && !_destroyed; }
    // Forgets the ad: no more events.
    void Destroy();
    bool IsDestroyed() const { return _destroyed; }

protected:
    static void ShowAs(const std::shared_ptr<FullScreenAd>& self, int format,
                       std::function<void()> onReward);

private:
    std::atomic<bool> _shown{false}, _destroyed{false};
};

class InterstitialAd : public FullScreenAd, public std::enable_shared_from_this<InterstitialAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();
};

class RewardedAd : public FullScreenAd, public std::enable_shared_from_this<RewardedAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // onReward on the SDK thread when the user earned the reward.
    void Show(std::function<void(Reward)> onReward);
};

class RewardedInterstitialAd : public FullScreenAd,
                               public std::enable_shared_from_this<RewardedInterstitialAd> {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show(std::function<void(Reward)> onReward);
};

class AppOpenAd : public FullScreenAd, public std::enable_shared_from_this<AppOpenAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    static void Load(const std::string& adUnitId, ScreenOrientation orientation,
                     const AdRequest& request, LoadCallback callback);
    void Show();
};

enum class AppState { Foreground, Background };
inline const char* ToString(AppState s) { return s == AppState::Foreground ? "Foreground" : "Background"; }

// Raises AppStateChanged (on the SDK thread) when the application gains or loses focus.
class AppStateEventNotifier {
public:
    static SdkEvent<AppState>& AppStateChanged();
    // Starts watching the application's focus (main thread; done by the first subscriber).
    static void Watch();
    // Reports a state change as the platform would (developer tools, tests). Main thread.
    static void Simulate(AppState state);
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    int Width = 320;   // dp
    int Height = 50;   // dp
    static constexpr int FullWidth = -1;
    // The anchored adaptive size for the current orientation at width dp (FullWidth: the screen).
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    SdkEvent<> OnBannerAdLoaded;
    SdkEvent<LoadAdError> OnBannerAdLoadFailed;
    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<AdValue> OnAdPaid;

    // Loads a banner; the view's events answer.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    // Size on screen in pixels.
    float GetWidthInPixels() const;
    float GetHeightInPixels() const;
    // Visible on screen now (tests).
    bool IsVisible() const;

private:
    std::string _adUnitId;
    AdSize _size;
    AdPosition _position;
    engine::Ref<TestAdWindow> _window;
    std::atomic<bool> _destroyed{false};
};

// Density of the screen: pixels per dp.
float ScreenScale();

}  // namespace sdk::admob
