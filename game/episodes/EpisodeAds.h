#pragma once
// EpisodeAds: the episodes' one wish of the ads facade (AdvController): an interstitial before
// a view loads. It forwards to the facade's single instance, which calls the callback exactly
// once, after the ad has closed or at once when none is shown. With no facade in the run (a
// view started on its own, tests) it logs one line and calls the callback at once, so a move
// between views always happens.

#include <functional>

namespace cellbreak::episodes {

class EpisodeAds {
public:
    // The facade's ShowInterstitialWithLoading(onClosed); onClosed at once without a facade.
    static void ShowInterstitialWithLoading(std::function<void()> onClosed);
};

}  // namespace cellbreak::episodes
