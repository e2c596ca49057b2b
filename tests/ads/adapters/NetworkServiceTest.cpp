// The ads service over the real adapters and their stand-ins: what a failing network must not
// do to the game (lose a callback, call it twice, leave the audio paused).

#include <gtest/gtest.h>

#include "ads/AdsImplementations.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "tests/ads/adapters/NetworkTestSupport.h"

namespace network_test {
namespace {

// Drives the ads service over three network adapters and checks that one request gives one
// callback, whatever AdMob reports. SetUp boots the game, gives consent, starts the service and
// waits until AdMob holds both a rewarded ad and an interstitial. Each test then changes an AdMob
// sandbox setting, shows an ad, closes it and checks the callback and the audio pause.
class NetworkServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.ads.game.content.Write("resources/RemotePriority/remotePriority_gp.json",
                                    R"({"ads_priority": ["admob", "yandex_standalone", "unityads_standalone"]})");
        game.Boot();
        game.AllowAds();
        service = game.ads.MakeService(AdsService::AdsImplementations::Create(game.container()));
        // The scene-change test loads another scene, so the service's object has to outlive the
        // first one.
        engine::GameObject::DontDestroyOnLoad(&service->gameObject());  // as the container's copy does
        service->Init(ads_test::kStartTypes);
        ASSERT_TRUE(game.StepUntil([&] { return service->UsedImplementations().size() == 3; }, 5));
        auto admob = service->UsedImplementations().front();
        // The tests steer only the "admob." settings, so AdMob, first in the priority list, must
        // be the network that is asked first.
        ASSERT_EQ(admob->ImplId(), "Admob");
        ASSERT_TRUE(game.StepUntil([&] {
            return admob->IsReadyForShow(AdsType::Reward) && admob->IsReadyForShow(AdsType::Interstitial);
        }, 5));
    }
    void Tap() {
        engine::Input::QueuePointerButton(true, {5, 5});
        game.Steps(1);
        engine::Input::QueuePointerButton(false, {5, 5});
        game.Steps(1);
    }
    NetworkGame game;
    AdsService::AdsService* service = nullptr;
};

TEST_F(NetworkServiceTest, ASecondCloseAndRewardForOneAdAreIgnoredWithOneErrorLine) {
    game.Set("admob.duplicate", true);
    std::vector<bool> results;
    service->ShowReward([&](bool r) { results.push_back(r); });
    ASSERT_TRUE(game.CloseAd());
    // Sixty more frames give the repeated close and reward time to arrive; results would then hold
    // two entries if they got through.
    game.Seconds(1);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(game.Count("AdsService: 'Admob' reported the end of Reward again; ignored"), 1);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
}

TEST_F(NetworkServiceTest, ANetworkThatNeverReportsTheCloseIsEndedByTheWatchdog) {
    game.Set("admob.dropClose", true);
    engine::Time::SetTimeScale(0);  // shown over the paused game, as the hint does
    std::vector<bool> results;
    service->ShowReward([&](bool r) { results.push_back(r); });
    ASSERT_TRUE(game.CloseAd());
    // 630 frames pass and the show is still open with the audio paused. The wait has to run on
    // unscaled time, since the time scale is 0.
    game.Seconds(10.5);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(engine::AudioListener::pause());
    // The press ends the show. The result is false because no end of the ad was ever reported.
    Tap();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_FALSE(service->IsAnyFullscreenAdsShowing());
    engine::Time::SetTimeScale(1);
}

TEST_F(NetworkServiceTest, ASceneChangeWhileAnAdIsUpLosesNothing) {
    int calls = 0;
    game.Set("admob.closeAfterSeconds", 1);
    service->ShowInterstitial([&] { ++calls; });
    game.rt().engine().NotifyFocus(false);  // the app loses focus during the show
    game.rt().engine().NotifyFocus(true);
    game.ads.game.Scene("Other", R"({"objects": []})");
    game.rt().engine().LoadScene("Other");
    game.Steps(2);
    ASSERT_NE(sdk::TestAdWindow::ShowingFullscreen(), nullptr) << "the ad survives the scene change";
    EXPECT_TRUE(game.StepUntilLog("Admob - AppOpen - App State is 'Foreground' - PAUSED!", 1))
        << "no app-open ad over the interstitial";
    ASSERT_TRUE(game.CloseAd());
    // The callback has come by the time CloseAd returns; the second check, 60 frames later,
    // catches a repeat.
    EXPECT_EQ(calls, 1);
    game.Seconds(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(engine::AudioListener::pause());
}

}  // namespace
}  // namespace network_test
