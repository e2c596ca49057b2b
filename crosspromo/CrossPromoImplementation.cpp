/*
 * Adapts the ads interface to the cross-promotion view, looking the view up through its handle on
 * each forwarded call so that a destroyed view is noticed. Init must come first, because it
 * prepares the view and stores the list that IsReadyForShow consults. The show methods do not
 * consult that list themselves; checking readiness is left to the caller.
 */
#include "crosspromo/CrossPromoImplementation.h"

#include <algorithm>

#include "crosspromo/CrossPromoAdsView.h"
#include "engine/core/Log.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

using AdsService::AdsType;

namespace {
void LogNoView(const char* operation) {
    engine::Log::Error(std::string("CrossPromo - ") + operation +
                       ": the cross-promotion view is gone");
}
}  // namespace

CrossPromoImplementation::CrossPromoImplementation(CrossPromoAdsView* view)
    : _crossPromoAdsView(view) {}

std::string CrossPromoImplementation::ImplId() const {
    return "CrossPromo";
}
std::string CrossPromoImplementation::Description() const {
    return "Not supported";
}
std::string CrossPromoImplementation::PriorityId() const {
    return "crosspromo";
}

void CrossPromoImplementation::Init(const std::vector<AdsType>& types) {
    // Stored before the view is looked up, so readiness depends on this list alone and not on
    // whether the view exists.
    _initedAdsTypes = types;
    if (auto* view = _crossPromoAdsView.Get())
        view->Init();
    else
        LogNoView("Init");
}

void CrossPromoImplementation::ShowReward(std::function<void(bool)> callback) {
    // The callback is moved only on the path that returns here, so the lines below still hold it
    // intact and can report failure.
    if (auto* view = _crossPromoAdsView.Get()) return view->ShowReward(std::move(callback));
    LogNoView("ShowReward");
    if (callback) callback(false);
}

void CrossPromoImplementation::ShowRewardedInterstitial(std::function<void(bool)> callback) {
    if (auto* view = _crossPromoAdsView.Get())
        return view->ShowRewardedInterstitial(std::move(callback));
    LogNoView("ShowRewardedInterstitial");
    if (callback) callback(false);
}

void CrossPromoImplementation::ShowInterstitial(std::function<void()> callback) {
    if (auto* view = _crossPromoAdsView.Get()) return view->ShowInterstitial(std::move(callback));
    LogNoView("ShowInterstitial");
    // An interstitial has no result to report; the call only tells the waiting caller that it may
    // continue.
    if (callback) callback();
}

void CrossPromoImplementation::ShowBanner() {
    // Banner calls carry no callback, so with no view there is nobody to answer and the request is
    // dropped without a log entry.
    if (auto* view = _crossPromoAdsView.Get()) view->ShowBanner();
}

void CrossPromoImplementation::HideBanner() {
    if (auto* view = _crossPromoAdsView.Get()) view->HideBanner();
}

engine::Vec2 CrossPromoImplementation::GetBannerSize() {
    auto* view = _crossPromoAdsView.Get();
    return view ? view->GetBannerSize() : engine::Vec2{0, 0};
}

bool CrossPromoImplementation::AppOpen_IsPaused() const {
    return false;
}
void CrossPromoImplementation::SetAppOpen_IsPaused(bool) {}
engine::Event<>& CrossPromoImplementation::AppOpen_OnBeforeShow() {
    return _appOpenOnBeforeShow;
}
engine::Event<>& CrossPromoImplementation::AppOpen_OnAfterClose() {
    return _appOpenOnAfterClose;
}

bool CrossPromoImplementation::IsReadyForShow(AdsType type) {
    // Before Init the optional is empty and each type answers false. After Init with only Reward
    // in the list, Reward answers true and RewardedInterstitial false.
    return _initedAdsTypes && std::find(_initedAdsTypes->begin(), _initedAdsTypes->end(), type) !=
                                  _initedAdsTypes->end();
}

bool CrossPromoImplementation::IsExecutionNow(AdsType type) {
    auto* view = _crossPromoAdsView.Get();
    return view && view->IsWindowActive(type);
}

void CrossPromoImplementation::Dispose() {}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
