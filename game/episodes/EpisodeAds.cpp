/*
 * Passes the callback to the ads facade if its header was there at build time and an instance
 * exists at run time; a build without that header goes straight to the fallback.
 */
#include "game/episodes/EpisodeAds.h"

#include <utility>

#include "engine/core/Log.h"

#if __has_include("ads/AdvController.h")
#include "ads/AdvController.h"
#define CELLBREAK_EPISODES_HAVE_ADV_CONTROLLER 1
#endif

namespace cellbreak::episodes {

void EpisodeAds::ShowInterstitialWithLoading(std::function<void()> onClosed) {
#ifdef CELLBREAK_EPISODES_HAVE_ADV_CONTROLLER
    using VantaSubmodules::VantaCommon::AdsService::AdvController;
    if (auto* ads = AdvController::instance()) {
        ads->ShowInterstitialWithLoading(std::move(onClosed));
        return;
    }
#endif
    engine::Log::Info(
        "Episodes: no ads facade in this run; the view loads without an interstitial");
    // Calling an empty std::function throws, so it is tested first.
    if (onClosed) onClosed();
}

}  // namespace cellbreak::episodes
