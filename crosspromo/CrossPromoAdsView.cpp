/*
 * Runs full-screen promotion requests on prepared windows and reports each result to the
 * requester. The three public full-screen calls pass their own callback slot and show counter to
 * Request, which stores the callback and lets ShowFullScreen pause the banners and open a window.
 * The window's close returns through a lambda to the close method of that kind, which frees the
 * banners before it calls the stored callback. The pause flag is shared by the three kinds. Banner
 * windows take a shorter path, with no callback and no pause.
 */
#include "crosspromo/CrossPromoAdsView.h"

#include <type_traits>
#include <utility>

#include "ads/IAdsService.h"
#include "crosspromo/CrossPromoAdsBannerSize.h"
#include "crosspromo/CrossPromoAdsWindow.h"
#include "crosspromo/CrossPromoAdsWindowFullScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "framework/TargetStore.h"
#include "screen/Animate.h"
#include "screen/ColorExtensions.h"
#include "screen/ListExtensions.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

using AdsService::AdsType;
using cellbreak::screen::Animate;
using cellbreak::screen::ColorExtensions;
using cellbreak::screen::ListExtensions;

namespace {
const engine::Register<CrossPromoAdsView> kRegister("CrossPromoAdsView",
                                                    &CrossPromoAdsView::Describe);
constexpr float kDummyFadeTime = 0.2f;
constexpr float kDummyAlpha = 0.5f;
}  // namespace

// A static member rather than a free function, because the fields it registers are private.
void CrossPromoAdsView::Describe(engine::TypeBuilder<CrossPromoAdsView>& t) {
    t.Field("_colors", &CrossPromoAdsView::_colors);
    t.Field("_adsWindows", &CrossPromoAdsView::_adsWindows);
    t.Field("_dummyBg", &CrossPromoAdsView::_dummyBg);
    t.Field("_dummyCanvas", &CrossPromoAdsView::_dummyCanvas);
    t.Method("EnableDummy", &CrossPromoAdsView::EnableDummy);
    t.Method("DisableDummy", &CrossPromoAdsView::DisableDummy);
    t.Method("ShowBanner", &CrossPromoAdsView::ShowBanner);
    t.Method("HideBanner", &CrossPromoAdsView::HideBanner);
    t.Construct(&CrossPromoAdsView::Construct);
}

void CrossPromoAdsView::Construct(engine::IResolver* resolver) {
    _resolver = resolver;
}

AdsService::IAdsService* CrossPromoAdsView::AdsServiceOrNull() {
    // Without a resolver or a service the result is null, and the next call tries again; callers
    // must check it.
    if (!_adsService && _resolver) _adsService = _resolver->Resolve<AdsService::IAdsService>();
    return _adsService;
}

engine::Color CrossPromoAdsView::BtnColor() const {
    // The first entry for the store wins, so a later duplicate has no effect.
    for (const auto& entry : _colors)
        if (entry.StoreId == Config::TargetStore::StoreId) return entry.Clr;
    engine::Log::Error(std::string("CrossPromo - _colors has no button colour for ") +
                       Config::ToString(Config::TargetStore::StoreId) + "; the buttons stay white");
    return engine::Color::white();
}

void CrossPromoAdsView::Init() {
    // Read once before the loop, so a missing colour logs one error and not one per window.
    engine::Color colour = BtnColor();
    for (const auto& window : _adsWindows)
        if (CrossPromoAdsWindow* w = window.Get()) w->SetBtnColor(colour);
}

std::vector<CrossPromoAdsWindow*> CrossPromoAdsView::WindowsOf(AdsType type) const {
    std::vector<CrossPromoAdsWindow*> out;
    // References that no longer give a window are skipped, so callers get non-null pointers; the
    // list may be empty.
    for (const auto& window : _adsWindows)
        if (CrossPromoAdsWindow* w = window.Get(); w && w->AdsType() == type) out.push_back(w);
    return out;
}

// One pause for as long as any of the view's full-screen windows is open, so a window that is
// reused or replaced while open can never leave the banners paused.
void CrossPromoAdsView::PauseBanners() {
    // The flag keeps Pause and Resume in pairs: a second window opened while the first is still up
    // adds no second pause. It is set only after a real Pause, so without a service there is
    // nothing to resume later.
    if (_bannersPaused) return;
    auto* service = AdsServiceOrNull();
    if (!service) return;
    service->Pause(AdsType::Banner, this);
    _bannersPaused = true;
}

void CrossPromoAdsView::ResumeBanners() {
    // With two full-screen windows open, closing the first returns here because the second is
    // still active; closing the second resumes the banners. This relies on a window being inactive
    // before it reports its close.
    if (!_bannersPaused || ActiveFullScreenWindow()) return;
    if (auto* service = AdsServiceOrNull()) service->Resume(AdsType::Banner, this);
    _bannersPaused = false;
}

bool CrossPromoAdsView::ShowFullScreen(AdsType type, std::function<void(bool)> onClose) {
    auto window = ListExtensions::GetRandomItem(WindowsOf(type));
    if (!window) {
        engine::Log::Error(std::string("CrossPromo - the view has no window for ") +
                           AdsService::ToString(type) + "; nothing is shown");
        return false;
    }
    // Comes after the window check, so a request without a window leaves the banners running. Init
    // must precede Show, as it sets the pictures that Show preloads. On a window that is still
    // open, Init also replaces the earlier close callback, which then does not run.
    PauseBanners();
    (*window)->Init(nullptr, std::move(onClose));
    (*window)->Show();
    return true;
}

// The three full-screen kinds share one pattern: a request that arrives while another of the
// same kind is pending reports the earlier one as not shown (every request hears back once);
// a window's close is matched to its own request by a show number, so the close of a replaced
// show only frees the banners.
template <class Callback>
void CrossPromoAdsView::Request(AdsType type, Callback callback, Callback CrossPromoAdsView::*kept,
                                unsigned CrossPromoAdsView::*counter,
                                void (CrossPromoAdsView::*closeOp)(bool)) {
    auto notShown = [](const Callback& f) {
        if constexpr (std::is_invocable_v<Callback, bool>)
            f(false);
        else
            f();
    };
    // The slot is emptied before the earlier callback runs, so that callback is not called again
    // by a later close.
    if (auto previous = std::exchange(this->*kept, nullptr)) {
        engine::Log::Error(std::string("CrossPromo - a new ") + AdsService::ToString(type) +
                           " request replaced one still open");
        notShown(previous);
    }
    // Example: request A gets show 1, then B reports A as not shown and gets show 2. When A's
    // window closes, 1 differs from 2 and B's callback stays untouched; B's own close matches and
    // delivers its result.
    unsigned show = ++(this->*counter);
    // Stored before the window opens, so a close that comes during Show already finds it.
    this->*kept = std::move(callback);
    // The lambda outlives this call inside the window, so it holds a checked reference instead of
    // a bare this pointer.
    engine::Ref<CrossPromoAdsView> self(this);
    bool shown = ShowFullScreen(type, [self, show, counter, closeOp](bool isSuccess) {
        CrossPromoAdsView* view = self.Get();
        if (!view) return;
        if (show == view->*counter)
            (view->*closeOp)(isSuccess);
        else
            view->ResumeBanners();
    });
    // No window opened, so no close will come; the requester is answered here, before Request
    // returns.
    if (!shown)
        if (auto pending = std::exchange(this->*kept, nullptr)) notShown(pending);
}

void CrossPromoAdsView::ShowReward(std::function<void(bool)> callback) {
    Request(AdsType::Reward, std::move(callback), &CrossPromoAdsView::_rewardCloseCallback,
            &CrossPromoAdsView::_rewardShow, &CrossPromoAdsView::RewardCloseCallback);
}

void CrossPromoAdsView::ShowRewardedInterstitial(std::function<void(bool)> callback) {
    Request(AdsType::RewardedInterstitial, std::move(callback),
            &CrossPromoAdsView::_rewardInterCloseCallback, &CrossPromoAdsView::_rewardInterShow,
            &CrossPromoAdsView::RewardedInterstitialCloseCallback);
}

void CrossPromoAdsView::ShowInterstitial(std::function<void()> callback) {
    Request(AdsType::Interstitial, std::move(callback),
            &CrossPromoAdsView::_interstitialCloseCallback, &CrossPromoAdsView::_interstitialShow,
            &CrossPromoAdsView::InterstitialCloseCallback);
}

void CrossPromoAdsView::RewardCloseCallback(bool isSuccess) {
    ResumeBanners();
    // Emptied before the call so that the callback may ask for the next reward at once. Were it
    // still set, Request would take it for an open request and call it again with false.
    if (auto callback = std::exchange(_rewardCloseCallback, nullptr)) callback(isSuccess);
}

void CrossPromoAdsView::RewardedInterstitialCloseCallback(bool isSuccess) {
    ResumeBanners();
    if (auto callback = std::exchange(_rewardInterCloseCallback, nullptr)) callback(isSuccess);
}

// The result is dropped because this callback takes no argument: closing and skipping look the
// same to the requester.
void CrossPromoAdsView::InterstitialCloseCallback(bool /*isSuccess*/) {
    ResumeBanners();
    if (auto callback = std::exchange(_interstitialCloseCallback, nullptr)) callback();
}

void CrossPromoAdsView::ShowBanner() {
    for (CrossPromoAdsWindow* window : WindowsOf(AdsType::Banner)) {
        // Other banner windows are left as they are, though HideBanner closes them too.
        if (!window->gameObject().name().ends_with("_Top")) continue;
        // Empty callbacks: closing a banner reports to nobody and does not touch the pause. Init
        // still loads the pictures and the link.
        window->Init(nullptr, nullptr);
        window->Show();
    }
}

void CrossPromoAdsView::HideBanner() {
    for (CrossPromoAdsWindow* window : WindowsOf(AdsType::Banner)) window->Close();
}

void CrossPromoAdsView::ShowAppOpen(std::function<void()> /*callback*/) {}

bool CrossPromoAdsView::IsWindowActive(AdsType type) const {
    for (CrossPromoAdsWindow* window : WindowsOf(type))
        if (window->gameObject().activeInHierarchy()) return true;
    return false;
}

engine::Vec2 CrossPromoAdsView::GetBannerSize() const {
    for (CrossPromoAdsWindow* window : WindowsOf(AdsType::Banner)) {
        if (!window->gameObject().activeInHierarchy()) continue;
        auto* size = window->gameObject().GetComponentInChildren<CrossPromoAdsBannerSize>(true);
        // Only the first active banner counts, so heights are not added up. Without a size
        // component the height is 0 but the width is still the screen's.
        return {static_cast<float>(engine::Screen::width()), size ? size->GetBannerSize() : 0.0f};
    }
    return {0, 0};
}

void CrossPromoAdsView::EnableDummy() {
    engine::GameObject* overlay = _dummyCanvas.Get();
    if (!overlay) return;
    overlay->SetActive(true);
    engine::Image* bg = _dummyBg.Get();
    if (!bg) return;
    // Starts from transparent, so enabling the overlay again repeats the fade instead of beginning
    // at the old alpha.
    bg->color = ColorExtensions::WithAlpha(bg->color, 0);
    engine::Ref<engine::Image> image(bg);
    // Alpha follows progress: 0.5 gives 0.25 and 1 gives the final 0.5. The image is checked at
    // each step because it may go away during the fade.
    bg->StartCoroutine(Animate::DoRealTime(kDummyFadeTime, [image](float, float progress) {
        if (engine::Image* target = image.Get()) target->SetAlpha(kDummyAlpha * progress);
    }));
}

void CrossPromoAdsView::DisableDummy() {
    // The two references are handled apart, so an overlay without a background image is still
    // hidden.
    if (engine::Image* bg = _dummyBg.Get()) bg->SetAlpha(0);
    if (engine::GameObject* overlay = _dummyCanvas.Get()) overlay->SetActive(false);
}

CrossPromoAdsWindowFullScreen* CrossPromoAdsView::ActiveFullScreenWindow() const {
    for (const auto& window : _adsWindows) {
        // The cast leaves out banner windows, which would otherwise keep the banners paused
        // through ResumeBanners.
        auto* full = dynamic_cast<CrossPromoAdsWindowFullScreen*>(window.Get());
        if (full && full->gameObject().activeInHierarchy()) return full;
    }
    return nullptr;
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
