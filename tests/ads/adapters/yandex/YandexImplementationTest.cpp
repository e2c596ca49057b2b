// The Yandex adapter against the SDK stand-in: banner sizing and refresh in game time, the
// reward wait, and its refusals.

#include "ads/adapters/yandex/YandexImplementation.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/ads/adapters/NetworkTestSupport.h"

namespace network_test {
namespace {

using AdsService::YandexImplementation;

class YandexTest : public ::testing::Test {
protected:
    // Returns straight after Init because there is no SDK start to wait for; each test then waits
    // for the unit it needs.
    std::unique_ptr<YandexImplementation> Started(std::vector<AdsType> types = ads_test::kStartTypes) {
        auto y = std::make_unique<YandexImplementation>(game.container());
        y->Init(types);
        return y;
    }
    NetworkGame game;
};

TEST_F(YandexTest, StartsWithoutConsentOrSdkStartAndRefusesRewardedInterstitials) {
    game.Boot();
    auto y = Started();
    EXPECT_FALSE(sdk::yandex::MobileAds::UserConsent());
    // Ads() returns an optional, and reading through an empty one is undefined, so the test must
    // stop here if it holds nothing.
    ASSERT_TRUE(y->Ads().has_value());
    EXPECT_EQ(y->Ads()->size(), 3u);
    EXPECT_TRUE(game.StepUntil([&] { return y->IsReadyForShow(AdsType::Interstitial); }, 2));
    std::vector<bool> results;
    y->ShowRewardedInterstitial([&](bool r) { results.push_back(r); });
    // The refused show still calls back, with true, before the method returns.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(game.log().Contains("Yandex cannot support rewardInterstitial"));
    y->ShowRewardedInterstitial(nullptr);  // no callback: only the line

    // Constructed but not initialised: a readiness question must be answerable in that state and
    // say no.
    YandexImplementation waiting(game.container());
    EXPECT_FALSE(waiting.IsReadyForShow(AdsType::Banner)) << "no units before start-up";
}

TEST_F(YandexTest, ARewardDismissedWithoutTheRewardReportsFalseAfterAQuarterSecond) {
    game.Boot();
    // Makes the ad close without a reward having been granted, which is the case where the adapter
    // holds back its answer for a moment.
    game.Set("yandex.reward", "none");
    auto y = Started({AdsType::Reward});
    ASSERT_TRUE(game.StepUntil([&] { return y->IsReadyForShow(AdsType::Reward); }, 2));
    std::vector<bool> results;
    y->ShowReward([&](bool r) { results.push_back(r); });
    EXPECT_TRUE(y->IsExecutionNow(AdsType::Reward)) << "showing from the call on";
    ASSERT_TRUE(game.CloseAd());
    ASSERT_TRUE(game.StepUntilLog("Yandex - Reward - Ad Dismissed: No reward! WAIT!", 1));
    // Taken in the step where the dismissal was logged, so the measurement starts within a frame
    // of the real event.
    double dismissed = engine::Time::realtimeAsDouble();
    ASSERT_TRUE(game.StepUntil([&] { return !results.empty(); }, 1));
    // The tolerance is one and a half frames at 60 per second, 0.025 s, so a wait between 0.225
    // and 0.275 s passes.
    EXPECT_NEAR(engine::Time::realtimeAsDouble() - dismissed, 0.25, 1.5 / 60);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(game.log().Contains("Yandex - Reward - HandleOnClose: gain=False"));
}

TEST_F(YandexTest, AfterADismissalTheNextAdLoadsOneSecondLaterAfterAFailedShowFifteen) {
    game.Boot();
    auto y = Started({AdsType::Interstitial});
    ASSERT_TRUE(game.StepUntil([&] { return y->IsReadyForShow(AdsType::Interstitial); }, 2));
    struct Case {
        float showError;
        double reloadAfter;
        const char* line;
    };
    // The second case relies on the first having ended with a loaded ad, which the readiness wait
    // at the end of each pass ensures.
    for (Case c : {Case{0, 1.1, "Yandex - Interstitial - OnDismissed"},
                   Case{1, 15.1, "Yandex - Interstitial - FailedToShow Show failed"}}) {
        SCOPED_TRACE(c.line);
        game.Set("yandex.showError", c.showError);
        int closes = 0;
        y->ShowInterstitial([&] { ++closes; });
        EXPECT_TRUE(y->IsExecutionNow(AdsType::Interstitial));
        // A failed show puts nothing on the screen, so there is no ad to close, yet the close
        // callback is still expected below.
        if (c.showError == 0) {
            ASSERT_TRUE(game.CloseAd());
        }
        ASSERT_TRUE(game.StepUntil([&] { return closes == 1; }, 1));
        EXPECT_TRUE(game.log().Contains(c.line));
        EXPECT_FALSE(y->IsExecutionNow(AdsType::Interstitial));
        double at = engine::Time::realtimeAsDouble();
        // The limit of 20 has to stay above the longer reload delay of 15.1 s, or the wait would
        // end before the ad is back.
        ASSERT_TRUE(game.StepUntil([&] { return y->IsReadyForShow(AdsType::Interstitial); }, 20));
        // The expected values include a little time for the load on top of the 1 s or 15 s pause.
        // With the tolerance, 1.0 to 1.2 s passes in the first case and 15.0 to 15.2 s in the
        // second.
        EXPECT_NEAR(engine::Time::realtimeAsDouble() - at, c.reloadAfter, 0.1);
        // Checked again after the reload, so a late second close report would be caught.
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(YandexTest, BannerIsFiftyDpUpToSixAndAHalfInchesElseHundred) {
    struct Case {
        int width, height;
        float dpi;
        int dp;
    };
    // 6 x 2.5 inches is a 6.5-inch diagonal exactly; 6 x 2.8 inches is 6.6.
    for (Case c : {Case{1200, 500, 200, 50}, Case{1200, 560, 200, 100}}) {
        SCOPED_TRACE(c.width);
        NetworkGame local;
        local.Boot(c.width, c.height, c.dpi);
        EXPECT_EQ(AdsService::YandexBanner::GetBannerHeightForDevice(), c.dp);
        YandexImplementation y(local.container());
        EXPECT_EQ(y.GetBannerSize(), engine::Vec2(0, 0)) << "before the first load";
        y.Init({AdsType::Banner});
        ASSERT_TRUE(local.StepUntil([&] { return y.IsReadyForShow(AdsType::Banner); }, 2));
        float scale = c.dpi / 160.0f;
        // The pixel height is cut to a whole number, not rounded: 50 dp at 200 dpi is 62.5 and
        // becomes 62, while 100 dp gives 125.
        engine::Vec2 expected(static_cast<float>(c.width), static_cast<float>(static_cast<int>(c.dp * scale)));
        EXPECT_EQ(y.GetBannerSize(), expected) << "also while hidden";
        y.Dispose();
    }
}

TEST_F(YandexTest, AShownBannerIsReplacedEverySixtySecondsOfGameTime) {
    game.Boot();
    auto y = Started({AdsType::Banner});
    ASSERT_TRUE(game.StepUntil([&] { return y->IsReadyForShow(AdsType::Banner); }, 2));
    y->ShowBanner();
    // Stops just short of the 60 s period; the 1.5 s that follow carry the total to 60.5 and past
    // it.
    game.Seconds(59);
    EXPECT_EQ(game.Count("Updating exist banner"), 0);
    game.Seconds(1.5);
    EXPECT_EQ(game.Count("Updating exist banner"), 1);
    // The replacement has to load before it counts as ready again. The check after it shows that
    // it needs no new ShowBanner call.
    ASSERT_TRUE(game.StepUntil([&] { return y->IsReadyForShow(AdsType::Banner); }, 1));
    EXPECT_TRUE(y->Banner().IsExecutingNow()) << "the fresh view is shown at once";

    // Frozen game time: no replacement.
    engine::Time::SetTimeScale(0);
    // Twice the refresh period passes in steps, but the countdown runs on game time, which stands
    // still at scale 0.
    game.Seconds(120);
    EXPECT_EQ(game.Count("Updating exist banner"), 1);
    // The scale is global, so it must go back to 1 here or the countdown below would not move.
    engine::Time::SetTimeScale(1);

    // Hidden when the countdown runs out: postponed until it is shown again, then at once.
    y->HideBanner();
    // Longer than a full period, so the countdown surely runs out while the banner is hidden,
    // whatever was left of it.
    game.Seconds(70);
    EXPECT_EQ(game.Count("Updating exist banner"), 1);
    y->ShowBanner();
    // Two steps are enough because the overdue replacement does not begin a new 60 s wait.
    game.Steps(2);
    EXPECT_EQ(game.Count("Updating exist banner"), 2);
    EXPECT_EQ(game.Count("Start to refreshBanner"), 1) << "one refresh routine for the run";
}

}  // namespace
}  // namespace network_test
