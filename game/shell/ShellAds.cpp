/*
 * Passes the shell's three ad requests on to AdvController, asking for its instance on each call
 * instead of keeping a pointer, and logs an error when there is none.
 */
#include "game/shell/ShellAds.h"

#include <string>

#include "ads/AdvController.h"
#include "engine/core/Log.h"

namespace cellbreak::shell {

using VantaSubmodules::VantaCommon::AdsService::AdvController;

namespace {
void NoFacade(const char* what) {
    engine::Log::Error(std::string("Shell: no ads facade in this run; ") + what + " does nothing");
}
}  // namespace

void ShellAds::ShowHideBanner(bool show) {
    if (auto* ads = AdvController::instance()) return ads->ShowHideBanner(show);
    NoFacade("ShowHideBanner");
}

bool ShellAds::RewardIsReady() {
    if (auto* ads = AdvController::instance()) return ads->RewardIsReady();
    // Logged on each call, so a caller that polls this without a facade writes a line every time.
    NoFacade("RewardIsReady");
    return false;
}

void ShellAds::SetRewardAndCloseAdsWindow() {
    if (auto* ads = AdvController::instance()) return ads->SetRewardAndCloseAdsWindow();
    NoFacade("SetRewardAndCloseAdsWindow");
}

}  // namespace cellbreak::shell
