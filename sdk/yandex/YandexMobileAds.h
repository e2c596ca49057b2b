#pragma once
// Stand-in of the Yandex Mobile Ads SDK: interstitials, rewarded ads and banners created per
// ad unit ("block") identifier, their events, the user-consent flag and the screen helpers,
// answering on the SDK's own thread as the sandbox decides (sdk/Sandbox.h, network "yandex").
// Shown ads and banners are test-ad windows.
//
// Threads: calls on the main thread; events raised on the SDK's thread, later than the call
// that caused them. After Destroy an object raises nothing more.

#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "sdk/SdkEvent.h"

namespace sdk {
class AdNetwork;
class TestAdWindow;
}

namespace sdk::yandex {

struct AdFailureEventArgs {
    std::string Message;
};

struct Reward {
    int amount = 1;
    std::string type = "coins";
};

struct AdRequest {};
class AdRequestBuilder {
public:
    AdRequest Build() const { return {}; }
};

class MobileAds {
public:
    static void SetUserConsent(bool consent);
    static bool UserConsent();
    static AdNetwork& Network();
};

class ScreenUtils {
public:
    // Pixels per dp of the screen.
    static float GetScreenScale();
    static int ConvertPixelsToDp(int pixels);
};

// What interstitials and rewarded ads share.
class FullscreenAd {
public:
    virtual ~FullscreenAd() = default;
    // A loaded ad that has not been shown.
    bool IsLoaded() const { return _loaded && !_shown && !_destroyed; }
    void Destroy();

protected:
    void LoadFor(const std::shared_ptr<FullscreenAd>& self);
    void ShowFor(const std::shared_ptr<FullscreenAd>& self, bool rewarded);
    virtual void RaiseLoaded() = 0;
    virtual void RaiseFailedToLoad(AdFailureEventArgs) = 0;
    virtual void RaiseShown() = 0;
    virtual void RaiseDismissed() = 0;
    virtual void RaiseFailedToShow(AdFailureEventArgs) = 0;
    virtual void RaiseRewarded() {}
    virtual void ClearEvents() = 0;
    std::atomic<bool> _loaded{false}, _shown{false}, _destroyed{false};
};

class Interstitial : public FullscreenAd, public std::enable_shared_from_this<Interstitial> {
public:
    explicit Interstitial(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}
    SdkEvent<> OnInterstitialLoaded;
    SdkEvent<AdFailureEventArgs> OnInterstitialFailedToLoad;
    SdkEvent<> OnInterstitialShown;
    SdkEvent<> OnInterstitialDismissed;
    SdkEvent<AdFailureEventArgs> OnInterstitialFailedToShow;
    void LoadAd(const AdRequest&) { LoadFor(shared_from_this()); }
    void Show() { ShowFor(shared_from_this(), false); }

private:
    void RaiseLoaded() override { OnInterstitialLoaded.Raise(); }
    void RaiseFailedToLoad(AdFailureEventArgs a) override { OnInterstitialFailedToLoad.Raise(a); }
    void RaiseShown() override { OnInterstitialShown.Raise(); }
    void RaiseDismissed() override { OnInterstitialDismissed.Raise(); }
    void RaiseFailedToShow(AdFailureEventArgs a) override { OnInterstitialFailedToShow.Raise(a); }
    void ClearEvents() override;
    std::string _adUnitId;
};

class RewardedAd : public FullscreenAd, public std::enable_shared_from_this<RewardedAd> {
public:
    explicit RewardedAd(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}
    SdkEvent<> OnRewardedAdLoaded;
    SdkEvent<AdFailureEventArgs> OnRewardedAdFailedToLoad;
    SdkEvent<> OnRewardedAdShown;
    SdkEvent<> OnRewardedAdDismissed;
    SdkEvent<Reward> OnRewarded;
    SdkEvent<AdFailureEventArgs> OnRewardedAdFailedToShow;
    void LoadAd(const AdRequest&) { LoadFor(shared_from_this()); }
    void Show() { ShowFor(shared_from_this(), true); }

private:
    void RaiseLoaded() override { OnRewardedAdLoaded.Raise(); }
    void RaiseFailedToLoad(AdFailureEventArgs a) override { OnRewardedAdFailedToLoad.Raise(a); }
    void RaiseShown() override { OnRewardedAdShown.Raise(); }
    void RaiseDismissed() override { OnRewardedAdDismissed.Raise(); }
    void RaiseFailedToShow(AdFailureEventArgs a) override { OnRewardedAdFailedToShow.Raise(a); }
    void RaiseRewarded() override { OnRewarded.Raise(Reward{}); }
    void ClearEvents() override;
    std::string _adUnitId;
};

enum class AdPosition { TopLeft, TopCenter, TopRight, BottomLeft, BottomCenter, BottomRight, Center };

struct BannerAdSize {
    int Width = 320, Height = 50;  // dp
    static BannerAdSize FlexibleSize(int width, int height) { return {width, height}; }
};

class Banner : public std::enable_shared_from_this<Banner> {
public:
    Banner(std::string adUnitId, BannerAdSize size, AdPosition position);
    SdkEvent<> OnAdLoaded;
    SdkEvent<AdFailureEventArgs> OnAdFailedToLoad;
    void LoadAd(const AdRequest&);
    void Show();
    void Hide();
    void Destroy();
    bool IsVisible() const;
    const BannerAdSize& Size() const { return _size; }

private:
    std::string _adUnitId;
    BannerAdSize _size;
    AdPosition _position;
    engine::Ref<TestAdWindow> _window;
    std::atomic<bool> _destroyed{false};
};

}  // namespace sdk::yandex
