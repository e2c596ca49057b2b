/*
 * Forwards ad requests to a cross-promotion view and answers in its place once that view is gone.
 * View() resolves the held reference anew for each request, so no raw pointer is kept between
 * calls. Init records the requested types and readiness is judged from that record alone, while
 * windows, banner size and activity come from the view.
 */
#include "ads/adapters/backfill/BackFillImplementation.h"

#include <algorithm>

#include "crosspromo/CrossPromoAdsView.h"
#include "crosspromo/CrossPromoLocalizator.h"
#include "engine/core/Log.h"

namespace VantaSubmodules::VantaCommon::AdsService {

namespace {
void LogNoView(const char* operation) {
    engine::Log::Error(std::string("BackFill - ") + operation +
                       ": the cross-promotion view is gone");
}
}  // namespace

std::shared_ptr<IAdsImplementation> CreateBackFillImplementation(
    CrossPromo::CrossPromoAdsView* crossPromoAdsView) {
    return std::make_shared<BackFillImplementation>(crossPromoAdsView);
}

BackFillImplementation::BackFillImplementation(CrossPromo::CrossPromoAdsView* view)
    : _crossPromoAdsView(view) {}

CrossPromo::CrossPromoAdsView* BackFillImplementation::View() const {
    return _crossPromoAdsView.Get();
}

std::string BackFillImplementation::ImplId() const {
    return "BackFill";
}
std::string BackFillImplementation::Description() const {
    return "";
}
std::string BackFillImplementation::PriorityId() const {
    return "backfill";
}

void BackFillImplementation::Init(const std::vector<AdsType>& types) {
    // Recorded before the view is looked up, so these types count as ready even with no view; a
    // show then ends in the fallback callback. Another Init replaces the list.
    _initedAdsTypes = types;
    if (auto* view = View())
        view->Init();
    else
        LogNoView("Init");
    CrossPromo::CrossPromoLocalizator localizator;
    engine::Log::Info("CrossPromo lang - " + localizator.CurrentLangCode().value_or(""));
}

void BackFillImplementation::ShowReward(std::function<void(bool)> callback) {
    // The callback is moved only inside this branch, so it is still intact for the fallback below,
    // which answers false because no reward was earned.
    if (auto* view = View()) return view->ShowReward(std::move(callback));
    LogNoView("ShowReward");
    if (callback) callback(false);
}

void BackFillImplementation::ShowRewardedInterstitial(std::function<void(bool)> callback) {
    if (auto* view = View()) return view->ShowRewardedInterstitial(std::move(callback));
    LogNoView("ShowRewardedInterstitial");
    if (callback) callback(false);
}

void BackFillImplementation::ShowInterstitial(std::function<void()> callback) {
    if (auto* view = View()) return view->ShowInterstitial(std::move(callback));
    LogNoView("ShowInterstitial");
    if (callback) callback();
}

void BackFillImplementation::ShowBanner() {
    // No callback waits for a banner, so a missing view ends the call here without a log line.
    if (auto* view = View()) view->ShowBanner();
}

void BackFillImplementation::HideBanner() {
    if (auto* view = View()) view->HideBanner();
}

engine::Vec2 BackFillImplementation::GetBannerSize() {
    auto* view = View();
    return view ? view->GetBannerSize() : engine::Vec2{0, 0};
}

bool BackFillImplementation::AppOpen_IsPaused() const {
    return false;
}
void BackFillImplementation::SetAppOpen_IsPaused(bool) {}
engine::Event<>& BackFillImplementation::AppOpen_OnBeforeShow() {
    return _appOpenOnBeforeShow;
}
engine::Event<>& BackFillImplementation::AppOpen_OnAfterClose() {
    return _appOpenOnAfterClose;
}

bool BackFillImplementation::IsReadyForShow(AdsType type) {
    // Before Init the optional is empty and the test stops at false without touching the list; an
    // Init with an empty list gives false too.
    return _initedAdsTypes && std::find(_initedAdsTypes->begin(), _initedAdsTypes->end(), type) !=
                                  _initedAdsTypes->end();
}

bool BackFillImplementation::IsExecutionNow(AdsType type) {
    auto* view = View();
    return view && view->IsWindowActive(type);
}

void BackFillImplementation::Dispose() {}

}  // namespace VantaSubmodules::VantaCommon::AdsService
