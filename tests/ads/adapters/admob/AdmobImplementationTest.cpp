// The AdMob adapter against the SDK stand-in: start-up gates, unit life cycles, reload delays
// counted on the simulated clock, the reward wait, app open, the banner and bad SDK answers.

#include "ads/adapters/admob/AdmobImplementation.h"

#include <gtest/gtest.h>

#include "ads/adapters/admob/AdmobRequestCreator.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "tests/ads/adapters/NetworkTestSupport.h"

namespace network_test {
namespace {

using AdsService::AdmobImplementation;

// Tests the AdMob adapter directly, without the ads service above it, so callbacks, readiness and
// log lines are the adapter's own. The fixture only boots the game; Started then gives consent,
// creates the adapter and steps frames until its start-up is done, and Ready waits for one unit to
// load. The adapter's start-up state is static, so a new adapter can start only after
// ResetStateForTests, which the NetworkGame constructor calls. Sandbox settings choose how the SDK
// answers, and delays are measured in simulated frames.
class AdmobTest : public ::testing::Test {
protected:
    void SetUp() override { game.Boot(); }
    // An adapter initialised with the game's four types, started and loaded.
    std::unique_ptr<AdmobImplementation> Started(std::vector<AdsType> types = ads_test::kStartTypes) {
        game.AllowAds();
        auto admob = std::make_unique<AdmobImplementation>(game.container());
        admob->Init(types);
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(game.StepUntil([&] { return AdmobImplementation::State() == 2; }, 5));
        return admob;
    }
    bool Ready(AdmobImplementation& a, AdsType t) {
        return game.StepUntil([&] { return a.IsReadyForShow(t); }, 5);
    }
    NetworkGame game;
};

// The two gates are opened one at a time, with three simulated seconds after each step, so a call
// that slips past either gate shows up in InitializeCalls.
TEST_F(AdmobTest, NoSdkCallBeforeTheNetworkAndThenTheConsentAllowIt) {
    engine::Reachability::SetOverride(engine::Reachability::NetworkReachability::NotReachable);
    AdmobImplementation admob(game.container());
    admob.Init(ads_test::kStartTypes);
    game.Seconds(3);
    EXPECT_EQ(sdk::admob::MobileAds::InitializeCalls(), 0);
    engine::Reachability::SetOverride(engine::Reachability::NetworkReachability::ReachableViaLocalAreaNetwork);
    admob.Init(ads_test::kStartTypes);  // a second Init while the gate waits is ignored
    game.Seconds(3);
    EXPECT_EQ(sdk::admob::MobileAds::InitializeCalls(), 0) << "consent has not been given";
    EXPECT_FALSE(game.log().Contains("AdmobImplementation Init"));

    game.AllowAds();
    // App open is the last unit to start, so once its line is there the lines of the other units
    // are in the log too.
    ASSERT_TRUE(game.StepUntilLog("Admob - AppOpen - Init", 2));
    EXPECT_EQ(sdk::admob::MobileAds::InitializeCalls(), 1);
    // Init was called twice, yet the start ran once.
    EXPECT_EQ(game.Count("AdmobImplementation Init"), 1);
    // Units start in the order interstitial, reward, banner, app open; the rewarded
    // interstitial was not asked for and stays idle.
    std::vector<std::string> inits;
    for (const auto& line : game.log().Lines())
        if (line.text.ends_with(" - Init")) inits.push_back(line.text);
    EXPECT_EQ(inits, (std::vector<std::string>{"Admob - Interstitial - Init", "Admob - Reward - Init",
                                               "Admob - Banner - Init", "Admob - AppOpen - Init"}));
    EXPECT_EQ(admob.Ads().size(), 4u);
    EXPECT_TRUE(Ready(admob, AdsType::Interstitial));
    EXPECT_FALSE(admob.IsReadyForShow(AdsType::RewardedInterstitial));
}

TEST_F(AdmobTest, OnlyTheTypesAskedForAreLoaded) {
    auto admob = Started({AdsType::Reward});
    ASSERT_EQ(admob->Ads().size(), 1u);
    EXPECT_TRUE(Ready(*admob, AdsType::Reward));
    EXPECT_FALSE(admob->IsReadyForShow(AdsType::Interstitial));
    int calls = 0;
    // The callback is dropped, not called with a failure. A caller of the adapter has to ask
    // IsReadyForShow first, or it waits for an answer that never comes.
    admob->ShowInterstitial([&] { ++calls; });
    game.Seconds(1);
    EXPECT_EQ(calls, 0) << "a unit that is not ready refuses silently";
    EXPECT_EQ(sdk::TestAdWindow::ShowingFullscreen(), nullptr);
}

// The refusal is logged inside Init itself, before any frame runs, and the first adapter's single
// SDK start stays the only one.
TEST_F(AdmobTest, ASecondAdapterCannotStartTheSdkAgain) {
    auto first = Started();
    AdmobImplementation second(game.container());
    second.Init(ads_test::kStartTypes);
    EXPECT_TRUE(game.log().Contains("AdMob init error!"));
    EXPECT_EQ(sdk::admob::MobileAds::InitializeCalls(), 1);
}

TEST_F(AdmobTest, AfterACloseTheNextAdLoadsOneSecondLater) {
    auto admob = Started();
    ASSERT_TRUE(Ready(*admob, AdsType::Interstitial));
    int closes = 0;
    admob->ShowInterstitial([&] { ++closes; });
    // No frame has run since the show call, so the SDK's opened event has not been handled yet.
    EXPECT_FALSE(admob->IsExecutionNow(AdsType::Interstitial)) << "showing only once the SDK says opened";
    ASSERT_TRUE(game.StepUntil([&] { return admob->IsExecutionNow(AdsType::Interstitial); }, 1));
    EXPECT_TRUE(engine::Taps::IsCovered({640, 360})) << "the test ad covers the game";
    ASSERT_TRUE(game.CloseAd());
    EXPECT_FALSE(engine::Taps::IsCovered({640, 360}));
    ASSERT_TRUE(game.StepUntil([&] { return closes == 1; }, 1));
    // The shown ad is used up, and the next one is still waiting out its delay.
    EXPECT_FALSE(admob->IsReadyForShow(AdsType::Interstitial));
    EXPECT_FALSE(admob->IsExecutionNow(AdsType::Interstitial));
    // Measured from the callback. The tolerance of 0.1 s leaves room for whole frames of 1/60 s,
    // so 1.0 to 1.2 s passes.
    double closedAt = engine::Time::realtimeAsDouble();
    ASSERT_TRUE(Ready(*admob, AdsType::Interstitial));
    double after = engine::Time::realtimeAsDouble() - closedAt;
    EXPECT_NEAR(after, 1.1, 0.1) << "1 s of delay plus the 100 ms load";
    EXPECT_EQ(closes, 1);
}

TEST_F(AdmobTest, FailedLoadsRetryEveryFifteenSecondsAndTwoFailuresScheduleOneReload) {
    // Set before the adapter starts, or the first load would succeed.
    game.Set("admob.fill", 0);
    game.Set("admob.duplicate", true);  // every failure is reported twice
    auto admob = Started({AdsType::Interstitial});
    // Each round takes the 15 s delay plus the 100 ms answer, so the third request leaves at about
    // 30.2 s, inside the 31 s. If the repeated failure scheduled a reload of its own, there would
    // be more than three.
    game.Seconds(31);
    EXPECT_EQ(game.Count("Admob - Interstitial - LoadAd"), 3) << "at 0, 15 and 30 s";
    EXPECT_EQ(game.Count("Admob - Interstitial - OnLoadFail: 'No fill: no ad to show'"), 3)
        << "the repeated answer of each request is dropped";
    game.Set("admob.fill", 1);
    game.Set("admob.duplicate", false);
    // The fourth request leaves at about 45.3 s, well within the 20 s allowed here.
    EXPECT_TRUE(game.StepUntil([&] { return admob->IsReadyForShow(AdsType::Interstitial); }, 20))
        << "retried without limit";
    EXPECT_GE(engine::Time::realtimeAsDouble(), 45.0);
}

TEST_F(AdmobTest, RewardCountsWhenItArrivesWithinAQuarterSecondOfTheClose) {
    struct Case {
        const char* reward;
        bool expected;
        // True when the close arrives before any reward, so the adapter has to wait for one and
        // logs "Spend time" meanwhile.
        bool waits;
    };
    for (Case c : {Case{"granted", true, false}, Case{"late", true, true}, Case{"none", false, true}}) {
        SCOPED_TRACE(c.reward);
        // The adapter of the previous case has already started the SDK, and without the reset the
        // next one would be refused.
        AdmobImplementation::ResetStateForTests();
        game.Set("admob.reward", c.reward);
        auto admob = Started({AdsType::Reward});
        ASSERT_TRUE(Ready(*admob, AdsType::Reward));
        std::vector<bool> results;
        admob->ShowReward([&](bool r) { results.push_back(r); });
        ASSERT_TRUE(game.StepUntil([&] { return admob->IsExecutionNow(AdsType::Reward); }, 1));
        // The log is shared by the three cases, so the wait is recognised by growth of this count
        // and not by its value.
        size_t spent = game.Count("Spend time");
        ASSERT_TRUE(game.CloseAd());
        // One second is more than the quarter-second wait, so "none" has time to run out and
        // answer false.
        ASSERT_TRUE(game.StepUntil([&] { return !results.empty(); }, 1));
        EXPECT_EQ(results, std::vector<bool>{c.expected});
        EXPECT_EQ(game.Count("Spend time") > static_cast<int>(spent), c.waits);
        // A reward that comes after the answer must not produce a second one.
        game.Seconds(1);
        EXPECT_EQ(results.size(), 1u);
        admob->Dispose();
    }
}

TEST_F(AdmobTest, AFailedOpenCallsBackFalseAndReloadsAfterTheErrorDelay) {
    game.Set("admob.showError", 1);
    auto admob = Started({AdsType::Reward});
    ASSERT_TRUE(Ready(*admob, AdsType::Reward));
    std::vector<bool> results;
    admob->ShowReward([&](bool r) { results.push_back(r); });
    ASSERT_TRUE(game.StepUntil([&] { return !results.empty(); }, 1));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(game.log().Contains("Admob - Reward - OnFailedToOpen: Show failed"));
    // The error delay is 15 s: after 14 s nothing may be loaded, and the Ready call below allows 5
    // s more, enough for the last second and the 100 ms load.
    game.Seconds(14);
    EXPECT_FALSE(admob->IsReadyForShow(AdsType::Reward));
    EXPECT_TRUE(Ready(*admob, AdsType::Reward));
}

TEST_F(AdmobTest, AnSdkThatThrowsOnShowStillEndsTheShowOnce) {
    auto admob = Started({AdsType::Interstitial});
    ASSERT_TRUE(Ready(*admob, AdsType::Interstitial));
    // Set only once the ad is loaded, so the exception comes from the show and not from start-up
    // or loading.
    game.Set("admob.throws", true);
    int closes = 0;
    admob->ShowInterstitial([&] { ++closes; });
    // Checked without stepping a frame: the adapter catches the exception and calls back before
    // ShowInterstitial returns.
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(game.log().Contains("Admob - Interstitial - Show failed in the SDK"));
    game.Seconds(2);
    EXPECT_EQ(closes, 1);
}

TEST_F(AdmobTest, AppOpenShowsOnReturnToTheForegroundUnlessPaused) {
    auto admob = Started();
    ASSERT_TRUE(Ready(*admob, AdsType::AppOpen));
    int before = 0, after = 0;
    admob->AppOpen_OnBeforeShow().Add([&] { ++before; });
    admob->AppOpen_OnAfterClose().Add([&] { ++after; });

    admob->SetAppOpen_IsPaused(true);
    // Losing focus is reported as Background and regaining it as Foreground; only Foreground may
    // lead to an ad.
    game.rt().engine().NotifyFocus(false);
    game.rt().engine().NotifyFocus(true);
    ASSERT_TRUE(game.StepUntilLog("Admob - AppOpen - App State is 'Foreground' - PAUSED!", 1));
    EXPECT_TRUE(game.log().Contains("Admob - AppOpen - App State is 'Background' - no actions"));
    EXPECT_EQ(sdk::TestAdWindow::ShowingFullscreen(), nullptr);

    admob->SetAppOpen_IsPaused(false);
    // Raises the state event directly, without another change of focus.
    sdk::admob::AppStateEventNotifier::Simulate(sdk::admob::AppState::Foreground);
    ASSERT_TRUE(game.StepUntilLog("Admob - AppOpen - App State is 'Foreground' - SHOW!", 1));
    // Exactly one, so the return while paused did not announce a show either.
    EXPECT_EQ(before, 1);
    ASSERT_NE(sdk::TestAdWindow::ShowingFullscreen(), nullptr);
    ASSERT_TRUE(game.CloseAd());
    ASSERT_TRUE(game.StepUntil([&] { return after == 1; }, 1));
    // Sent right after the close, while the next ad is still waiting out its one-second delay, so
    // there is nothing to show.
    sdk::admob::AppStateEventNotifier::Simulate(sdk::admob::AppState::Foreground);
    EXPECT_TRUE(game.StepUntilLog("App State is 'Foreground' - NOT LOADED!", 1)) << "the next one loads 1 s later";
}

TEST_F(AdmobTest, BannerSizeIsZeroWhileHiddenAndHeightPlus25WhileShown) {
    auto admob = Started({AdsType::Banner});
    ASSERT_TRUE(Ready(*admob, AdsType::Banner));
    EXPECT_EQ(admob->GetBannerSize(), engine::Vec2(0, 0));
    EXPECT_FALSE(admob->IsExecutionNow(AdsType::Banner));
    EXPECT_FALSE(engine::Taps::IsCovered({640, 715})) << "a hidden banner takes no press";
    admob->ShowBanner();
    EXPECT_TRUE(admob->IsExecutionNow(AdsType::Banner));
    // The strip starts taking presses after a frame, while IsExecutionNow is already true when
    // ShowBanner returns.
    game.Steps(1);
    EXPECT_TRUE(engine::Taps::IsCovered({640, 715})) << "a press on the strip is the banner's";
    EXPECT_FALSE(engine::Taps::IsCovered({640, 360})) << "the rest of the game is not covered";
    engine::Vec2 size = admob->GetBannerSize();
    // At 96 dpi one dp is 0.6 pixels, so 720 pixels are 1200 dp and the 90 dp banner is 54 pixels
    // high. With the added 25 the reported height is 79.
    float scale = 96.0f / 160.0f;
    EXPECT_FLOAT_EQ(size.x, 1280);
    EXPECT_FLOAT_EQ(size.y, 90 * scale + 25) << "a screen 1200 dp high gets the 90 dp adaptive banner";
    // Showing a visible banner, like hiding a hidden one further down, is refused with a log line
    // and changes nothing.
    admob->ShowBanner();
    EXPECT_TRUE(game.log().Contains("Admob - Banner - Can't Show: True, False"));
    admob->HideBanner();
    EXPECT_FALSE(engine::Taps::IsCovered({640, 715}));
    admob->HideBanner();
    EXPECT_TRUE(game.log().Contains("Admob - Banner - Can't Hide: False"));
    EXPECT_EQ(admob->GetBannerSize(), engine::Vec2(0, 0));
}

TEST(AdmobBanner, PositionsConvertAndTheCentreSidesThrow) {
    using AdsService::BannerPos;
    using sdk::admob::AdPosition;
    // Each of these has a direct counterpart in the SDK. The left and right centre sides have none
    // and are tried separately below.
    std::pair<BannerPos, AdPosition> table[] = {
        {BannerPos::TOP_LEFT, AdPosition::TopLeft},         {BannerPos::TOP_CENTER, AdPosition::Top},
        {BannerPos::TOP_RIGHT, AdPosition::TopRight},       {BannerPos::BOTTOM_LEFT, AdPosition::BottomLeft},
        {BannerPos::BOTTOM_CENTER, AdPosition::Bottom},     {BannerPos::BOTTOM_RIGHT, AdPosition::BottomRight},
        {BannerPos::CENTER_CENTER, AdPosition::Center}};
    for (auto [from, to] : table) EXPECT_EQ(AdsService::AdmobBanner::ConvertBannerPos_Vanta2Admob(from), to);
    // The cast value stands for any number outside the table: it has to be refused, not mapped to
    // some default position.
    for (BannerPos bad : {BannerPos::CENTER_LEFT, BannerPos::CENTER_RIGHT, static_cast<BannerPos>(42)}) {
        try {
            AdsService::AdmobBanner::ConvertBannerPos_Vanta2Admob(bad);
            // Reached only when the conversion returns. An exception of another type passes the
            // handler and fails the test as well.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Strange use of '") + AdsService::ToString(bad) +
                                                 "' (Can't convert 'Vanta' BannerPos into 'Admob' AdPosition)");
        }
    }
}

TEST(AdmobRequestCreator, RequestsCarryTheStoreSettings) {
    Config::MobileStoreConfig config;
    auto& creator = AdsService::AdmobRequestCreator::Inst();
    // With default settings no extras are sent at all; each flag below adds its own key.
    EXPECT_TRUE(creator.CreateAdRequest(config).Extras.empty());
    config.Admob_useNpa = true;
    config.Admob_useMaxContentRatingG = true;
    // The settings are passed with every call, so the shared creator follows a changed config
    // without being rebuilt.
    auto extras = creator.CreateAdRequest(config).Extras;
    EXPECT_EQ(extras["npa"], "1");
    EXPECT_EQ(extras["max_ad_content_rating"], "G");
    config.Admob_useSetTagForChildDirectedTreatmentTrue = true;
    config.Admob_testDevices = {"a", "b"};
    auto rc = creator.CreateRequestConfiguration(config);
    // Stops here on null, since the next lines dereference the result.
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->TagForChildDirectedTreatment, sdk::admob::TagForChildDirectedTreatment::True);
    EXPECT_EQ(rc->TestDeviceIds, config.Admob_testDevices);
}

}  // namespace
}  // namespace network_test
