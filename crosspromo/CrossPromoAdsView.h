#pragma once
// CrossPromoAdsView: the on-screen side of cross promotion. It owns prepared windows (scene
// content): full-screen ones for the rewarded, rewarded-interstitial and interstitial kinds,
// banner windows, a dimming overlay and the store button colours. A show request picks a
// window of that kind at random, fills and shows it, and calls the request's callback once
// when the window closes (true only when it was closed with its close button). While one of
// its full-screen windows is open, the ads service's banners are paused with the view as the
// suspender. It does not decide which ad network serves a request; the ads service does.

#include <functional>
#include <vector>

#include "ads/AdsTypes.h"
#include "crosspromo/CrossPromoBtnColor.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine {
class Image;
class IResolver;
}  // namespace engine
namespace VantaSubmodules::VantaCommon::AdsService {
class IAdsService;
}

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CrossPromoAdsWindow;
class CrossPromoAdsWindowFullScreen;

class CrossPromoAdsView : public engine::Component {
public:
    // Injection. The ads service is looked up on first use: the view is created inside the
    // ads service's own template, before that service exists.
    void Construct(engine::IResolver* resolver);
    // Gives the ads service directly (tests, or the service handing itself over).
    void SetAdsService(AdsService::IAdsService* adsService) { _adsService = adsService; }

    // The button colour of the build's store (white, with an error line, when the table has none).
    engine::Color BtnColor() const;
    // Gives every window's link button the store colour.
    void Init();

    // Opens a reward window; callback(true) when closed with its close button, else false.
    void ShowReward(std::function<void(bool)> callback);
    // The reward window closed.
    void RewardCloseCallback(bool isSuccess);
    // The same for the rewarded interstitial.
    void ShowRewardedInterstitial(std::function<void(bool)> callback);
    void RewardedInterstitialCloseCallback(bool isSuccess);
    // The same for the interstitial; its callback takes no argument.
    void ShowInterstitial(std::function<void()> callback);
    void InterstitialCloseCallback(bool isSuccess);
    // Shows every banner window whose object name ends with "_Top".
    void ShowBanner();
    // Closes every banner window.
    void HideBanner();
    // App-open promotion is not offered: does nothing (the callback is not kept).
    void ShowAppOpen(std::function<void()> callback);
    // Some window of that kind is open.
    bool IsWindowActive(AdsService::AdsType type) const;
    // (screen width, banner height) in pixels of the first open banner window; (0, 0) if none.
    engine::Vec2 GetBannerSize() const;
    // Shows the dimming overlay, fading it to half black over 0.2 s of real time.
    void EnableDummy();
    // Hides the dimming overlay.
    void DisableDummy();

    // The open full-screen window, or nullptr (for the script driver's "ad close").
    CrossPromoAdsWindowFullScreen* ActiveFullScreenWindow() const;
    // The windows of one kind, in scene order.
    std::vector<CrossPromoAdsWindow*> WindowsOf(AdsService::AdsType type) const;

    static void Describe(engine::TypeBuilder<CrossPromoAdsView>& t);

private:
    AdsService::IAdsService* AdsServiceOrNull();
    // Picks a window of the kind and shows it; false (nothing shown) when there is none.
    bool ShowFullScreen(AdsService::AdsType type, std::function<void(bool)> onClose);
    template <class Callback>
    void Request(AdsService::AdsType type, Callback callback, Callback CrossPromoAdsView::*kept,
                 unsigned CrossPromoAdsView::*counter, void (CrossPromoAdsView::*closeOp)(bool));
    // Pauses the banners once while a full-screen window is open / resumes when none is.
    void PauseBanners();
    void ResumeBanners();

    AdsService::IAdsService* _adsService = nullptr;
    engine::IResolver* _resolver = nullptr;
    std::vector<CrossPromoBtnColor> _colors;
    std::vector<engine::Ref<CrossPromoAdsWindow>> _adsWindows;
    engine::Ref<engine::Image> _dummyBg;
    engine::Ref<engine::GameObject> _dummyCanvas;
    std::function<void(bool)> _rewardCloseCallback;
    std::function<void(bool)> _rewardInterCloseCallback;
    std::function<void()> _interstitialCloseCallback;
    // Which show a window's close belongs to: a close of a replaced show only frees the banners.
    unsigned _rewardShow = 0, _rewardInterShow = 0, _interstitialShow = 0;
    bool _bannersPaused = false;
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
