// The Unity Ads adapter against the SDK stand-in: start-up, readiness from the moment of Show,
// completion states, banner size from the device diagonal, and its refusals.

#include "ads/adapters/unityads/UnityAdsImplementation.h"

#include <gtest/gtest.h>

#include "tests/ads/adapters/NetworkTestSupport.h"

namespace network_test {
namespace {

using AdsService::UnityAdsImplementation;

class UnityAdsTest : public ::testing::Test {
protected:
    // Call it after game.Boot() and after any SDK setting the test needs. It steps the game until
    // the static start state reads 2. The check is an EXPECT because gtest's ASSERT macros return
    // without a value, which does not compile in a function that returns a pointer.
    std::unique_ptr<UnityAdsImplementation> Started(std::vector<AdsType> types = ads_test::kStartTypes) {
        auto unity = std::make_unique<UnityAdsImplementation>(game.container());
        unity->Init(types);
        EXPECT_TRUE(game.StepUntil([&] { return UnityAdsImplementation::State() == 2; }, 5));
        return unity;
    }
    // Steps the game while it waits, so time passes and a load can finish. Where the state at this
    // very instant matters, as right after a show, the tests ask IsReadyForShow directly.
    bool Ready(UnityAdsImplementation& u, AdsType t) {
        return game.StepUntil([&] { return u.IsReadyForShow(t); }, 5);
    }
    NetworkGame game;
};

TEST_F(UnityAdsTest, WithoutANetworkNoSdkCallIsMade) {
    game.Boot();
    engine::Reachability::SetOverride(engine::Reachability::NetworkReachability::NotReachable);
    UnityAdsImplementation unity(game.container());
    unity.Init(ads_test::kStartTypes);
    // Two seconds without a network give a start that ignored it time to show up in the call
    // count.
    game.Seconds(2);
    EXPECT_EQ(sdk::unityads::Advertisement::InitializeCalls(), 0);
    // The same adapter goes on by itself once there is a connection, without a second Init, and
    // mobile data is enough.
    engine::Reachability::SetOverride(engine::Reachability::NetworkReachability::ReachableViaCarrierDataNetwork);
    ASSERT_TRUE(game.StepUntilLog("Unity Ads initialization complete.", 2)) << "no consent wait";
    EXPECT_EQ(game.Count("Unity Ads initialization complete."), 1) << "listener and poll report it once";
    EXPECT_EQ(unity.Ads().size(), 3u) << "no app open";
    EXPECT_EQ(unity.Description(), "Standalone 4.4.1");
}

TEST_F(UnityAdsTest, AFailedSdkStartIsLoggedAndNotRetried) {
    game.Boot();
    game.Set("unityads.loadError", "network");
    UnityAdsImplementation unity(game.container());
    unity.Init(ads_test::kStartTypes);
    ASSERT_TRUE(game.StepUntilLog("Unity Ads Initialization Failed: INVALID_ARGUMENT - ", 2));
    // Long enough for a second attempt to appear. The state staying at 1 and the call count at 1
    // together show that none was made.
    game.Seconds(5);
    EXPECT_EQ(UnityAdsImplementation::State(), 1) << "left starting, the poll still running";
    EXPECT_EQ(sdk::unityads::Advertisement::InitializeCalls(), 1);
    EXPECT_FALSE(game.log().Contains("UnityAds - Interstitial - Init"));
    // The start state is shared by the adapters in the process, so a second one is refused inside
    // its own Init, before a further step.
    UnityAdsImplementation second(game.container());
    second.Init(ads_test::kStartTypes);
    EXPECT_TRUE(game.log().Contains("UnityAds init error!")) << "the SDK is started once per process";
}

TEST_F(UnityAdsTest, AUnitIsNotReadyFromTheMomentOfShow) {
    game.Boot();
    auto unity = Started();
    ASSERT_TRUE(Ready(*unity, AdsType::Interstitial));
    int closes = 0;
    unity->ShowInterstitial([&] { ++closes; });
    EXPECT_FALSE(unity->IsReadyForShow(AdsType::Interstitial)) << "before any SDK callback";
    ASSERT_TRUE(game.CloseAd());
    // The close callback may come some steps after the ad has gone, hence the short wait before
    // the log is read.
    ASSERT_TRUE(game.StepUntil([&] { return closes == 1; }, 1));
    EXPECT_TRUE(game.log().Contains("UnityAds - Interstitial - OnClosed"));
    EXPECT_TRUE(Ready(*unity, AdsType::Interstitial));
    // The refusal is an exception, and the callback must stay silent; ADD_FAILURE fails the test
    // if it is called as well.
    EXPECT_THROW(unity->ShowRewardedInterstitial([](bool) { ADD_FAILURE(); }), std::logic_error);
    EXPECT_FALSE(unity->IsReadyForShow(AdsType::RewardedInterstitial));
}

TEST_F(UnityAdsTest, OnlyACompletedRewardedVideoRewards) {
    game.Boot();
    auto unity = Started();
    // Both cases run on one adapter, so the second also depends on the unit loading again after
    // the first ad was closed.
    for (auto [reward, expected] : {std::pair{"none", false}, std::pair{"granted", true}}) {
        SCOPED_TRACE(reward);
        game.Set("unityads.reward", reward);
        ASSERT_TRUE(game.StepUntil([&] { return unity->IsReadyForShow(AdsType::Reward); }, 5));
        std::vector<bool> results;
        unity->ShowReward([&](bool r) { results.push_back(r); });
        ASSERT_TRUE(game.CloseAd());
        ASSERT_TRUE(game.StepUntil([&] { return !results.empty(); }, 1));
        // The braces build a one-element list holding the expected value; with parentheses the
        // value would be taken as a size. Comparing the whole list also catches a double report
        // within the same step.
        EXPECT_EQ(results, std::vector<bool>{expected});
    }
    EXPECT_TRUE(game.log().Contains("UnityAds - Reward - OnClosed: gain=False"));
    EXPECT_TRUE(game.log().Contains("UnityAds - Reward - OnClosed: gain=True"));
}

TEST_F(UnityAdsTest, LoadFailureTextNamesPlacementErrorAndMessage) {
    game.Boot();
    // The same setting made the SDK start itself fail with the value "network". With this value
    // the start succeeds, as Started() checks, and the unit's load fails instead.
    game.Set("unityads.loadError", "invalid_request");
    auto unity = Started({AdsType::Interstitial});
    ASSERT_TRUE(game.StepUntilLog("UnityAds - Interstitial - OnLoadFail: 'Interstitial_Android - INVALID_ARGUMENT - ", 2));
    // The first load comes at start-up and the retry 15 s later, so 16 s holds exactly two; a
    // third would need about 30 s.
    game.Seconds(16);
    EXPECT_EQ(game.Count("UnityAds - Interstitial - LoadAd"), 2) << "retried after 15 s";
}

TEST_F(UnityAdsTest, BannerHeightFollowsTheDeviceDiagonalStrictlyAboveSixAndAHalfInches) {
    struct Case {
        int width, height;
        float dpi, expectedHeight;
    };
    // 1664 x 1248 at 320 dpi is exactly 6.5 inches: 50 dp, 100 px. Larger gets 90 dp.
    for (Case c : {Case{1664, 1248, 320, 100}, Case{1700, 1300, 320, 180}}) {
        SCOPED_TRACE(c.width);
        // Each case needs its own screen size and density, which are given to Boot, so the
        // fixture's game is left unbooted here.
        NetworkGame local;
        local.Boot(c.width, c.height, c.dpi);
        auto unity = std::make_unique<UnityAdsImplementation>(local.container());
        unity->Init({AdsType::Banner});
        ASSERT_TRUE(local.StepUntil([&] { return unity->IsReadyForShow(AdsType::Banner); }, 5));
        // A loaded banner that is not shown takes up no room, so its size is zero until
        // ShowBanner.
        EXPECT_EQ(unity->GetBannerSize(), engine::Vec2(0, 0));
        unity->ShowBanner();
        // Height is dp times dpi / 160: 50 dp at 320 dpi is 100 px and 90 dp is 180 px. The second
        // screen is about 5.31 by 4.06 inches, a diagonal of roughly 6.69. The size is reported at
        // once, while the SDK's own banner follows within the next steps.
        EXPECT_EQ(unity->GetBannerSize(), engine::Vec2(static_cast<float>(c.width), c.expectedHeight));
        EXPECT_TRUE(local.StepUntilLog("UnityAds - Banner - real SHOWNED", 1));
        unity->HideBanner();
        EXPECT_TRUE(local.StepUntilLog("UnityAds - Banner - real HIDDEN", 1));
        EXPECT_FALSE(sdk::unityads::Advertisement::Banner::IsVisible());
        // The start state is static and outlives the adapter and its game. Without this reset the
        // second case would begin in a process where the SDK counts as already started.
        UnityAdsImplementation::ResetStateForTests();
    }
}

}  // namespace
}  // namespace network_test
