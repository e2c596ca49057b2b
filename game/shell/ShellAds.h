#pragma once
// ShellAds: the shell's few wishes of the ads facade (AdvController), in one place: show or hide
// the banner, whether a rewarded video is ready, and paying for a hint. Each forwards to the
// facade's single instance; with no facade in the run (a scene started on its own, tests) it
// logs one line and answers as "nothing to show".

namespace cellbreak::shell {

class ShellAds {
public:
    // The facade's ShowHideBanner(show).
    static void ShowHideBanner(bool show);
    // The facade's RewardIsReady(); false without a facade.
    static bool RewardIsReady();
    // The facade's SetRewardAndCloseAdsWindow(): closes the hint dialog, plays the video and
    // brings the dialog back with the picture when the reward is earned.
    static void SetRewardAndCloseAdsWindow();
};

}  // namespace cellbreak::shell
