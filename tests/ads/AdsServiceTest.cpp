// The ads service driven with test doubles of IAdsImplementation: priority order from the
// built-in priority copy, exactly-once callbacks, the interstitial cooldown in real time,
// suspenders, banners and their priority check, app-open ads and the full-screen watchdog.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioListener.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "tests/ads/AdsTestSupport.h"

namespace ads_test {
namespace {

using Impl = std::shared_ptr<FakeImplementation>;

// The test keeps its own pointers to the doubles that it also hands to the service, so it can set
// readiness, end shows and read call counts from outside. The first constructor argument is the
// name seen in log lines, the second the identifier matched against the priority list.
struct Networks {
    Impl admob = std::make_shared<FakeImplementation>("Admob", "admob");
    Impl yandex = std::make_shared<FakeImplementation>("Yandex", "yandex_standalone");
    Impl unity = std::make_shared<FakeImplementation>("UnityAds", "unityads_standalone");
    Impl backfill = std::make_shared<FakeImplementation>("BackFill", "backfill");
};

// A started service over the four doubles (build order AdMob, Yandex, Unity Ads, backfill),
// sorted by the built-in priority copy ["yandex_standalone", "admob"].
class AdsServiceTest : public ::testing::Test {
protected:
    // The order matters: Boot builds the container that MakeService passes to Construct, and the
    // doubles must be in place before Init. The priority arrives some frames after Init, so the
    // tests wait for its log line; before it only the backfill is in use. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        game.Boot();
        service = game.MakeService({nets.admob, nets.yandex, nets.unity, nets.backfill});
        service->Init(kStartTypes);
        ASSERT_TRUE(game.StepUntilLog("RemotePriority.Process DONE"));
    }
    // Time scale and audio pause are process-wide, so a test that ends halfway through an ad or a
    // paused game would pass them on to the next test. TearDown also runs when an ASSERT left the
    // body early.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        engine::AudioListener::SetPause(false);
    }
    // Presses and releases the primary button, one frame each.
    void Tap() {
        // Queued input is seen by the next frame, so press and release each get a step of their
        // own. A tap therefore costs two frames, which counts in the timing tests.
        engine::Input::QueuePointerButton(true, {100, 100});
        game.Steps(1);
        engine::Input::QueuePointerButton(false, {100, 100});
        game.Steps(1);
    }

    // Members are destroyed in reverse order, so the game goes before the doubles its service was
    // using. The service is a component on a game object and is not owned by this pointer.
    Networks nets;
    AdsGame game;
    AdsService::AdsService* service = nullptr;
};

// The doubles are passed in as AdMob, Yandex, Unity Ads, backfill, so the expected order can only
// come from the priority copy. The backfill is not named there and still stays in use, in last
// place.
TEST_F(AdsServiceTest, RealNetworksStandBeforeTheBackfillInPriorityOrder) {
    ASSERT_EQ(service->UsedImplementations().size(), 3u);
    EXPECT_EQ(service->UsedImplementations()[0], nets.yandex);
    EXPECT_EQ(service->UsedImplementations()[1], nets.admob);
    EXPECT_EQ(service->UsedImplementations()[2], nets.backfill);
    ASSERT_EQ(service->UnusedImplementations().size(), 1u);
    EXPECT_EQ(service->UnusedImplementations()[0], nets.unity);
    // The omitted network is never set up; the others get the start-up list unchanged.
    EXPECT_EQ(nets.unity->initCalls, 0);
    // The backfill was already set up by Init, before the priority arrived, so a count of 1 also
    // proves that sorting does not set it up a second time.
    for (const Impl& used : {nets.yandex, nets.admob, nets.backfill}) {
        EXPECT_EQ(used->initCalls, 1) << used->ImplId();
        EXPECT_EQ(used->initTypes, kStartTypes) << used->ImplId();
    }
    EXPECT_EQ(service->Implementations().size(), 4u);
}

// No frame is stepped after Init, so these checks see exactly what Init itself leaves behind.
TEST(AdsServiceStartTest, OnlyTheBackfillServesBeforeThePriorityArrives) {
    Networks nets;
    AdsGame game;
    game.Boot();
    auto* service = game.MakeService({nets.admob, nets.yandex, nets.unity, nets.backfill});
    service->Init(kStartTypes);
    ASSERT_EQ(service->UsedImplementations().size(), 1u);
    EXPECT_EQ(service->UsedImplementations()[0], nets.backfill);
    EXPECT_EQ(nets.backfill->initCalls, 1);
    EXPECT_EQ(nets.admob->initCalls, 0);
    EXPECT_TRUE(service->IsBannerPaused()) << "banners wait for the game's ShowBanners";
}

// Listed networks are tried in priority order and the backfill last: with Yandex not ready and
// both others ready, AdMob must serve.
TEST(AdsServicePriorityTest, RewardGoesToTheFirstReadyImplementation) {
    struct Case {
        bool yandex, admob, backfill;
        const char* served;  // nullptr: refused
    };
    const Case cases[] = {
        {true, true, true, "Yandex"},   {false, true, true, "Admob"},
        {true, false, false, "Yandex"}, {false, false, true, "BackFill"},
        {false, false, false, nullptr},
    };
    // Each case gets new doubles and a new game, because show counts, readiness and a still open
    // ad would otherwise carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("served by ") + (c.served ? c.served : "none"));
        Networks nets;
        AdsGame game;
        game.Boot();
        auto* service = game.MakeService({nets.admob, nets.yandex, nets.unity, nets.backfill});
        service->Init(kStartTypes);
        ASSERT_TRUE(game.StepUntilLog("RemotePriority.Process DONE"));
        // Readiness is set only after the start-up and the sorting, so the service has to ask for
        // it at the time of the show.
        nets.yandex->ready[AdsType::Reward] = c.yandex;
        nets.admob->ready[AdsType::Reward] = c.admob;
        nets.backfill->ready[AdsType::Reward] = c.backfill;
        nets.unity->ready[AdsType::Reward] = true;  // ready, but disabled by the priority file

        int calls = 0;
        // Starts as true so that the false expected in the refused case must have come from the
        // callback.
        bool result = true;
        service->ShowReward([&](bool r) {
            ++calls;
            result = r;
        });
        // All four doubles are searched, Unity Ads included, so a show by the disabled network or
        // by two networks at once is caught.
        Impl served;
        for (const Impl& impl : {nets.admob, nets.yandex, nets.unity, nets.backfill})
            if (impl->shows[AdsType::Reward]) {
                ASSERT_FALSE(served) << "two implementations were asked to show";
                served = impl;
            }
        // No frame has run since ShowReward, so a refusal has to answer inside the call itself,
        // once and with false.
        if (!c.served) {
            EXPECT_FALSE(served);
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(result);
            continue;
        }
        ASSERT_TRUE(served);
        EXPECT_EQ(served->ImplId(), c.served);
        EXPECT_EQ(calls, 0) << "the callback waits for the close";
        served->CompleteReward(true);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(result);
    }
}

// The configured cooldown is 5 seconds. It starts at the show and starts again at the close, so
// the time an ad spends on screen does not use it up. A refused request still calls back, since
// the caller may be waiting to go on.
TEST_F(AdsServiceTest, InterstitialCooldownRefusesWithItsMessageAndStillCallsBack) {
    nets.admob->SetReady({AdsType::Interstitial});
    int first = 0, second = 0, third = 0;
    service->ShowInterstitial([&] { ++first; });
    EXPECT_EQ(nets.admob->shows[AdsType::Interstitial], 1);
    EXPECT_TRUE(service->IsInterstitialOnCooldown()) << "the cooldown runs from the show";
    // One second on screen would leave about 4 seconds of the first cooldown; the full 5 after the
    // close shows the restart.
    game.Steps(60);
    nets.admob->CompleteInterstitial();
    EXPECT_EQ(first, 1);
    EXPECT_FLOAT_EQ(service->InterstitialTimer(), 5) << "the cooldown starts over at the close";

    // One frame brings the timer just below 5, and the message gives whole seconds rounded down,
    // hence "Cooldown (4)".
    game.Steps(1);
    service->ShowInterstitial([&] { ++second; });
    EXPECT_EQ(second, 1);
    EXPECT_EQ(nets.admob->shows[AdsType::Interstitial], 1);
    EXPECT_TRUE(
        game.log().Contains("Trying to show Interstitial Ads, but he in a rest. Cooldown (4)."));

    // The cooldown is real time: it runs out while the game is paused.
    engine::Time::SetTimeScale(0);
    // With the single frame above this makes 301 frames since the close, just over 5 seconds.
    game.Steps(5 * 60);
    EXPECT_FALSE(service->IsInterstitialOnCooldown());
    service->ShowInterstitial([&] { ++third; });
    EXPECT_EQ(nets.admob->shows[AdsType::Interstitial], 2);
    nets.admob->CompleteInterstitial();
    EXPECT_EQ(third, 1);
}

// Suspenders are told apart by address, not by value: a and b both hold 0, and releasing one
// leaves the type paused by the other.
TEST_F(AdsServiceTest, TypeStaysPausedUntilItsLastSuspenderResumes) {
    nets.backfill->SetReady({AdsType::Reward});
    int a = 0, b = 0;  // two suspenders with equal contents are still two
    bool result = true;
    service->Pause(AdsType::Reward, &a);
    service->Pause(AdsType::Reward, &b);
    service->Resume(AdsType::Reward, &a);
    service->ShowReward([&](bool r) { result = r; });
    EXPECT_FALSE(result);
    EXPECT_EQ(nets.backfill->shows[AdsType::Reward], 0);
    service->Resume(AdsType::Reward, &b);
    EXPECT_FALSE(service->IsPaused(AdsType::Reward));
    // An empty callback must not prevent the show. The ad is never completed here, so only its
    // opening is checked.
    service->ShowReward(nullptr);
    EXPECT_EQ(nets.backfill->shows[AdsType::Reward], 1);
}

// A second Pause by the same suspender is refused rather than counted, so one Resume is enough to
// free the type. Resuming has two different messages: one for a type paused by somebody else, one
// for a type not paused at all.
TEST_F(AdsServiceTest, PauseAndResumeMisuseIsLoggedAndHarmless) {
    int token = 0, other = 0;
    service->Pause(AdsType::Interstitial, &token);
    service->Pause(AdsType::Interstitial, &token);
    EXPECT_EQ(
        game.log().Count(
            "AdsService can't pause 'Interstitial'. Because it's alredy paused by this suspender!"),
        1);
    service->Resume(AdsType::Interstitial, &other);
    EXPECT_TRUE(
        game.log().Contains("AdsService can't resume 'Interstitial'. Because it's not paused "
                            "earlier by this suspender."));
    EXPECT_TRUE(service->IsPaused(AdsType::Interstitial));
    service->Resume(AdsType::Interstitial, &token);
    service->Resume(AdsType::Interstitial, &token);
    // The line is looked up by its exact text because its level is checked as well, which Contains
    // cannot do.
    auto lines = game.log().Lines();
    auto it = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
        return l.text == "AdsService can't resume 'Interstitial'. Because it's not paused earlier.";
    });
    ASSERT_NE(it, lines.end());
    EXPECT_EQ(it->level, engine::LogLevel::Error);
}

// App-open ads announce themselves through events instead of being requested by the service, so
// the pause has to be passed on to each used implementation.
TEST_F(AdsServiceTest, AppOpenPauseReachesEveryUsedImplementation) {
    int token = 0;
    service->Pause(AdsType::AppOpen, &token);
    for (const Impl& impl : {nets.yandex, nets.admob, nets.backfill})
        EXPECT_TRUE(impl->appOpenPaused) << impl->ImplId();
    service->Resume(AdsType::AppOpen, &token);
    for (const Impl& impl : {nets.yandex, nets.admob, nets.backfill})
        EXPECT_FALSE(impl->appOpenPaused) << impl->ImplId();
}

// Banners start out paused, and ShowBanners lifts that pause. A second call finds nothing to lift,
// which is why it logs the resume error and neither shows a banner again nor raises the event.
TEST_F(AdsServiceTest, ShowBannersTwiceLogsTheSecondAndChangesNothing) {
    nets.backfill->SetReady({AdsType::Banner});
    int updates = 0;
    service->OnBannerStateUpdated().Add([&] { ++updates; });
    service->ShowBanners();
    EXPECT_TRUE(service->IsBannerShowed());
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(
        game.log().Contains("AdsService can't resume 'Banner'. Because it's not paused earlier."));
    service->ShowBanners();
    EXPECT_EQ(
        game.log().Count("AdsService can't resume 'Banner'. Because it's not paused earlier."), 1);
    EXPECT_EQ(nets.backfill->shows[AdsType::Banner], 1);
    EXPECT_EQ(updates, 1);
    service->HideBanners();
    EXPECT_FALSE(service->IsBannerShowed());
    EXPECT_EQ(nets.backfill->bannerHides, 1);
    EXPECT_EQ(updates, 2);
}

// The periodic check compares the shown banner with the best ready one and swaps only for a higher
// priority. Here the banner moves from backfill to AdMob to Yandex, one check at a time.
TEST_F(AdsServiceTest, BetterBannerReplacesTheShownOneAtTheNextCheckOnly) {
    nets.backfill->SetReady({AdsType::Banner});
    service->ShowBanners();
    ASSERT_TRUE(nets.backfill->executing[AdsType::Banner]);
    game.Steps(3);  // the first check runs on the second frame: nothing better yet
    // Subscribed after the first show, so only swaps are counted. Hiding the old banner and
    // showing the new one must raise a single update.
    int updates = 0;
    service->OnBannerStateUpdated().Add([&] { ++updates; });

    nets.admob->SetReady({AdsType::Banner});
    // 120 frames are the 2-second period; the 5 extra give the check room to fall a few frames
    // late.
    game.Steps(2 * 60 + 5);  // one check period (2 s of game time)
    EXPECT_TRUE(nets.admob->executing[AdsType::Banner]);
    EXPECT_FALSE(nets.backfill->executing[AdsType::Banner]);
    EXPECT_EQ(updates, 1);

    // Yandex outranks AdMob; once it is the one shown, an equally ranked best never swaps.
    nets.yandex->SetReady({AdsType::Banner});
    game.Steps(2 * 60 + 5);
    EXPECT_TRUE(nets.yandex->executing[AdsType::Banner]);
    EXPECT_FALSE(nets.admob->executing[AdsType::Banner]);
    EXPECT_EQ(updates, 2);
    // Three further periods: a swap of Yandex for itself would raise its show count above 1.
    game.Steps(3 * (2 * 60 + 5));
    EXPECT_EQ(nets.yandex->shows[AdsType::Banner], 1);
    EXPECT_EQ(updates, 2);
}

// The check only replaces a banner that is already up. If nothing was ready at ShowBanners, a
// network that becomes ready later is not picked up by it; the 5 seconds stepped here cover two
// check periods.
TEST(AdsServiceBannerTest, NoReadyBannerShowsNothingAndTheCheckDoesNotShowOneLater) {
    Networks nets;
    AdsGame game;
    game.Boot();
    auto* service = game.MakeService({nets.admob, nets.yandex});
    service->Init(kStartTypes);
    ASSERT_TRUE(game.StepUntilLog("RemotePriority.Process DONE"));
    service->ShowBanners();
    EXPECT_FALSE(service->IsBannerShowed());
    nets.admob->SetReady({AdsType::Banner});
    game.Steps(5 * 60);
    EXPECT_EQ(nets.admob->shows[AdsType::Banner], 0);
    EXPECT_FALSE(service->IsBannerShowed());
}

TEST_F(AdsServiceTest, AppOpenAdHidesTheBannerWhileItIsOnScreen) {
    nets.backfill->SetReady({AdsType::Banner});
    service->ShowBanners();
    ASSERT_TRUE(nets.backfill->executing[AdsType::Banner]);

    // The test plays the network's part: the before-show event comes before the ad counts as
    // executing, and at the end the flag drops before the after-close event. The service must
    // react to the events, as no frame is stepped in between.
    nets.admob->onBeforeShow.Raise();
    nets.admob->executing[AdsType::AppOpen] = true;
    EXPECT_FALSE(nets.backfill->executing[AdsType::Banner]);
    EXPECT_TRUE(service->IsAnyFullscreenAdsShowing());
    EXPECT_TRUE(engine::AudioListener::pause());

    nets.admob->executing[AdsType::AppOpen] = false;
    nets.admob->onAfterClose.Raise();
    EXPECT_TRUE(nets.backfill->executing[AdsType::Banner]);
    // The banner comes back through a second ShowBanner call on the same implementation.
    EXPECT_EQ(nets.backfill->shows[AdsType::Banner], 2);
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    EXPECT_FALSE(engine::AudioListener::pause());
}

// Hiding the banner for an app-open ad and bringing it back must not override the game's own
// pause. The backfill banner is ready, so only that pause keeps it off the screen.
TEST_F(AdsServiceTest, AppOpenAdKeepsTheBannerHiddenWhileTheGameHidesIt) {
    nets.backfill->SetReady({AdsType::Banner});
    nets.admob->onBeforeShow.Raise();
    nets.admob->onAfterClose.Raise();
    EXPECT_FALSE(service->IsBannerShowed()) << "the game never called ShowBanners";
    EXPECT_EQ(nets.backfill->shows[AdsType::Banner], 0);
}

// Covers an ad whose network does not report its close. Two things are needed to end the
// full-screen state: ten seconds gone by and a tap after them.
TEST_F(AdsServiceTest, WatchdogFreesTheGameOnTheFirstTapAfterTenSeconds) {
    // Interstitials are made ready too, so the refusal further down comes from the open ad and not
    // from missing readiness.
    nets.admob->SetReady({AdsType::Reward, AdsType::Interstitial});
    int calls = 0;
    bool result = false;
    service->ShowReward([&](bool r) {
        ++calls;
        result = r;
    });
    ASSERT_EQ(nets.admob->shows[AdsType::Reward], 1);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(game.log().Contains("AudioListener.pause = TRUE"));

    // While the ad is (supposedly) up, other full-screen requests are refused at once.
    bool other = true;
    int interstitialCalls = 0;
    service->ShowReward([&](bool r) { other = r; });
    service->ShowInterstitial([&] { ++interstitialCalls; });
    EXPECT_FALSE(other);
    EXPECT_EQ(interstitialCalls, 1);

    // 540 frames plus the 2 of the tap are about 9 seconds; the 70 after it bring the total to
    // 612, about 10.2 seconds.
    game.Steps(9 * 60);
    Tap();  // before 10 s: no effect
    EXPECT_TRUE(service->IsAnyFullscreenAdsShowing());
    game.Steps(70);
    EXPECT_TRUE(service->IsAnyFullscreenAdsShowing()) << "ten seconds alone do not end it";
    Tap();
    EXPECT_EQ(game.log().Count("Clicked in emergency cor"), 1);
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_TRUE(game.log().Contains("AudioListener.pause = FALSE"));
    EXPECT_FALSE(service->IsPaused(AdsType::Interstitial));
    EXPECT_EQ(calls, 1) << "the caller is freed too, without a reward";
    EXPECT_FALSE(result);

    // The late close is ignored with one error line; the full-screen state is not ended twice.
    nets.admob->CompleteReward(true);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(game.log().Count("AdsService: 'Admob' reported the end of Reward again; ignored"), 1);
    EXPECT_FALSE(game.log().Contains("Because it's not paused earlier."));
}

// With the time scale at 0 game time stands still, so a watchdog counting it would never reach ten
// seconds. The frame counts are the same as in the test above.
TEST_F(AdsServiceTest, WatchdogCountsRealTimeSoAPausedGameIsFreedToo) {
    nets.admob->SetReady({AdsType::Interstitial});
    int calls = 0;
    service->ShowInterstitial([&] { ++calls; });
    engine::Time::SetTimeScale(0);  // the game was paused when the ad came up
    game.Steps(9 * 60);
    Tap();
    EXPECT_TRUE(service->IsAnyFullscreenAdsShowing());
    game.Steps(70);
    Tap();
    EXPECT_TRUE(game.log().Contains("Clicked in emergency cor"));
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    EXPECT_EQ(calls, 1) << "the navigation waiting for this interstitial happens";
    engine::Time::SetTimeScale(1);
}

// Ending a show also lifts the pauses it set. Ending it twice would try to lift them again, and
// the missing "not paused earlier" line shows that this does not happen.
TEST_F(AdsServiceTest, ASecondCloseFromTheNetworkIsIgnored) {
    nets.admob->SetReady({AdsType::Reward});
    int calls = 0;
    service->ShowReward([&](bool) { ++calls; });
    nets.admob->CompleteReward(true);
    nets.admob->CompleteReward(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(
        game.log().Contains("AdsService: 'Admob' reported the end of Reward again; ignored"));
    EXPECT_FALSE(game.log().Contains("Because it's not paused earlier."));
}

// Priority is the number of used implementations minus the index: with three in use, 3 - 0 = 3 for
// Yandex and 3 - 2 = 1 for the backfill. A larger number is better.
TEST_F(AdsServiceTest, PriorityCountsFromTheEndOfTheUsedList) {
    EXPECT_EQ(service->GetPriority(nets.yandex), 3);
    EXPECT_EQ(service->GetPriority(nets.admob), 2);
    EXPECT_EQ(service->GetPriority(nets.backfill), 1);
    try {
        service->GetPriority(nullptr);
        ADD_FAILURE() << "no error for none";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can't get priority of null implemenation.");
    }
    try {
        service->GetPriority(nets.unity);
        ADD_FAILURE() << "no error for an unused implementation";
    } catch (const std::invalid_argument& e) {
        // The message names the C++ class, not the ImplId "UnityAds".
        EXPECT_STREQ(e.what(), "Implementation 'FakeImplementation' is not in used!");
    }
}

// The flags are set directly, without going through ShowBanners, to create a state of two banners
// at once. Yandex gets a size other than the double's default 320x50, so the result tells whose
// banner was measured.
TEST_F(AdsServiceTest, TwoBannersAtOnceReportTheFirstOnesSize) {
    nets.yandex->executing[AdsType::Banner] = true;
    nets.yandex->bannerSize = {728, 90};
    EXPECT_EQ(service->GetBannerSize(), (engine::Vec2{728, 90}));
    EXPECT_FALSE(game.log().Contains("You have many banners in on time? This is not good!"));
    nets.backfill->executing[AdsType::Banner] = true;
    EXPECT_EQ(service->GetBannerSize(), (engine::Vec2{728, 90}));
    EXPECT_TRUE(game.log().Contains("You have many banners in on time? This is not good!"));
    nets.yandex->executing[AdsType::Banner] = nets.backfill->executing[AdsType::Banner] = false;
    EXPECT_EQ(service->GetBannerSize(), (engine::Vec2{0, 0}));
}

// The general query accepts the backfill, the real-ad query does not. Unity Ads is ready but left
// out by the priority, so it must not count in either.
TEST_F(AdsServiceTest, ReadinessQueriesSeparateRealAdsFromTheBackfill) {
    nets.backfill->SetReady({AdsType::Reward});
    nets.unity->SetReady({AdsType::Reward});
    EXPECT_TRUE(service->IsReadyForShow(AdsType::Reward));
    EXPECT_FALSE(service->IsReadyForShow_RealAd(AdsType::Reward)) << "Unity Ads is not in use";
    nets.admob->SetReady({AdsType::Reward});
    EXPECT_TRUE(service->IsReadyForShow_RealAd(AdsType::Reward));
}

// Init is not called, so the values 7 and 11 are already in place once the service is constructed.
// The test document has an entry for STORE_GOOGLEPLAY only.
TEST(AdsServiceStoreTest, StoreSettingsComeFromTheConfigurationOnlyForMobileStores) {
    AdsGame game("", 7, 11);
    game.Boot();
    auto* service = game.MakeService({});
    EXPECT_EQ(service->StoreConfig().InterstitialColdownSeconds, 7);
    EXPECT_EQ(service->StoreConfig().BannerCheckDelaySeconds, 11);

    // The Amazon values do not come from the document, and none of the 7 and 11 selected before
    // may remain.
    service->SelectStoreConfig(Config::StoreId::STORE_AMAZON);
    EXPECT_EQ(service->StoreConfig().BannerCheckDelaySeconds, 60);
    EXPECT_EQ(service->StoreConfig().InterstitialColdownSeconds, 0);
    EXPECT_EQ(service->StoreConfig().Admob_waitLoadAfterErrorSeconds, 15);

    // A mobile store the document has no entry for keeps the defaults, with an error line.
    service->SelectStoreConfig(Config::StoreId::STORE_HUAWEI);
    // The 0 is the default; a leftover from the previous selection would read 60.
    EXPECT_EQ(service->StoreConfig().BannerCheckDelaySeconds, 0);
    EXPECT_TRUE(
        game.log().Contains("AdsService: the application configuration has no MobileStoreConfigs "
                            "entry for STORE_HUAWEI"));
}

}  // namespace
}  // namespace ads_test
