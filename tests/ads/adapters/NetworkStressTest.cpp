// A stress run of the three networks through the ads service: thousands of shows (each followed
// by a reload) with random latencies and outcomes, answers arriving on the SDK threads in wall
// time while the main thread runs frames. Every request's callback must come exactly once.
// Built also as its own executable (cellbreak_stress) for the thread-sanitizer run.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "ads/AdsImplementations.h"
#include "sdk/TestAdWindow.h"
#include "tests/ads/adapters/NetworkTestSupport.h"

namespace network_test {
namespace {

// Sends ten thousand random ad requests through the service on the wall clock and counts the
// callbacks of each. The configuration sets the cooldown and the reload waits to zero, so the next
// load can follow a show at once, and turns app-open ads off. The test draws new outcomes for each
// network before every request, steps frames until that request's callback comes, and compares the
// counters once late answers have had time to land.
std::string StressConfig() {
    return R"({"AppId": "com.cellbreak.escape", "MobileStoreConfigs": {"STORE_GOOGLEPLAY": {
        "InterstitialColdownSeconds": 0, "BannerCheckDelaySeconds": 1, "Admob_useAppOpen": false,
        "Admob_waitLoadAfterNormalSeconds": 0, "Admob_waitLoadAfterErrorSeconds": 0,
        "UnityAds_gameId": "game", "UnityAds_idInterstitial": "Interstitial_Android",
        "UnityAds_idReward": "Rewarded_Android", "UnityAds_idBanner": "Banner_Android",
        "UnityAds_waitLoadAfterNormalSeconds": 0, "UnityAds_waitLoadAfterErrorSeconds": 0,
        "Yandex_waitLoadAfterNormalSeconds": 0, "Yandex_waitLoadAfterErrorSeconds": 0
        }}, "CrossPromoConfig": {"AvailableCrossPromos": {"DEFAULT": ["vault-runner"]}}})";
}

TEST(NetworkStress, TenThousandShowsAcrossThreeNetworksCallBackExactlyOnce) {
    NetworkGame game;
    game.ads.game.content.Write("resources/AppConfig/com.cellbreak.escape.json", StressConfig());
    game.ads.game.content.Write("resources/RemotePriority/remotePriority_gp.json",
                                R"({"ads_priority": ["admob", "yandex_standalone", "unityads_standalone"]})");
    game.Boot();
    game.AllowAds();
    // Switched on only after AllowAds, whose wait is counted in simulated frames rather than in
    // wall time.
    sdk::SdkThread::SetRealClock(true);
    for (const auto& n : sdk::Sandbox::Networks()) game.Set(n + ".latencyMs", nlohmann::json::array({0, 1}));

    auto* service = game.ads.MakeService(AdsService::AdsImplementations::Create(game.container()));
    service->Init({AdsType::Reward, AdsType::Interstitial});
    ASSERT_TRUE(game.StepUntil([&] { return service->UsedImplementations().size() == 3; }, 10));

    // The seed is fixed and no draw depends on timing, so the outcomes repeat from run to run;
    // only the interleaving with the SDK threads differs.
    std::mt19937 rng(20261224);
    std::uniform_real_distribution<float> chance(0, 1);
    const char* rewards[] = {"granted", "none", "late"};
    const int kShows = 10000;
    // Plain ints without a lock: callbacks are expected on the main thread, and one made on an SDK
    // thread would be a data race for the thread sanitizer to report.
    std::vector<int> calls(kShows, 0);
    int shown = 0, pendingLimitHit = 0;
    auto pending = [&](int i) { return calls[i] == 0; };
    for (int i = 0; i < kShows; ++i) {
        for (const auto& n : sdk::Sandbox::Networks()) {
            game.Set(n + ".fill", chance(rng) < 0.8f ? 1 : 0);
            game.Set(n + ".showError", chance(rng) < 0.1f);
            game.Set(n + ".duplicate", chance(rng) < 0.1f);
            game.Set(n + ".throws", chance(rng) < 0.02f);
            game.Set(n + ".reward", rewards[rng() % 3]);
        }
        // Remembers where this request's log lines begin, so that a failure prints those and not
        // the whole run.
        size_t mark = game.log().Size();
        bool interstitial = rng() % 2;
        AdsType type = interstitial ? AdsType::Interstitial : AdsType::Reward;
        // Waits at most 20 ms for a real ad. After that the request goes out anyway, and its
        // callback is still required when nothing is loaded.
        auto ready = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        while (!service->IsReadyForShow_RealAd(type) && std::chrono::steady_clock::now() < ready) {
            game.rt().Step();
            std::this_thread::yield();
        }
        if (interstitial) {
            // The index is captured by value, so a late second callback is charged to its own
            // request and not to the one now running.
            service->ShowInterstitial([&calls, i] { ++calls[i]; });
        } else {
            service->ShowReward([&calls, i](bool) { ++calls[i]; });
        }
        // Run frames until the callback came, closing the test ad as soon as it is up.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (pending(i) && std::chrono::steady_clock::now() < deadline) {
            if (sdk::TestAdWindow* w = sdk::TestAdWindow::ShowingFullscreen()) {
                w->PressClose();
                ++shown;
            }
            game.rt().Step();
            std::this_thread::yield();
        }
        // Every miss is counted, but only the first two print their log: the third makes the
        // counter 3 and the comparison fails.
        if (pending(i) && ++pendingLimitHit < 3) {
            auto lines = game.log().Lines();
            std::string tail;
            for (size_t k = mark; k < lines.size() && k < mark + 60; ++k) tail += lines[k].text + "\n";
            ADD_FAILURE() << "request " << i << " got no callback; the log ends:\n" << tail;
        }
    }
    // Late duplicates have somewhere to land before the check.
    auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (std::chrono::steady_clock::now() < settle) game.rt().Step();
    sdk::SdkThread::SetRealClock(false);

    EXPECT_EQ(pendingLimitHit, 0);
    int wrong = 0;
    // A missing callback (0) and a repeated one (2 or more) both count as wrong. Only the first
    // four are listed, while the total keeps growing.
    for (int i = 0; i < kShows; ++i)
        if (calls[i] != 1 && ++wrong < 5) ADD_FAILURE() << "request " << i << " called back " << calls[i] << " times";
    EXPECT_EQ(wrong, 0) << "requests whose callback did not come exactly once";
    // Guards against a run that passes with hardly any ad opened: the close button must have been
    // pressed more than 5000 times.
    EXPECT_GT(shown, kShows / 2) << "most requests were real shows";
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing()) << "no show is left open";
    for (const auto& impl : service->UsedImplementations())
        for (AdsType t : {AdsType::Interstitial, AdsType::Reward})
            EXPECT_FALSE(impl->IsExecutionNow(t)) << impl->ImplId() << " " << AdsService::ToString(t);
    // With a duplicate chance of one in ten, a count of zero would mean that the repeated closes
    // were never exercised.
    EXPECT_GT(game.Count("again; ignored"), 0) << "duplicated closes were met and ignored";
    sdk::SdkThread::ResetAll();
}

}  // namespace
}  // namespace network_test
