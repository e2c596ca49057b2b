// The game-side facade over a recording ads service and hint dialog: its log lines, the
// cooldown skip, the reward flow through the hint dialog, and the single surviving facade.

#include <gtest/gtest.h>

#include "ads/AdvController.h"
#include "ads/IHintDialog.h"
#include "engine/core/SceneLoader.h"
#include "tests/ads/AdsTestSupport.h"

namespace ads_test {
namespace {

using AdsService::AdvController;

// An ads service that records calls; rewards and interstitials end at once with the set result.
class RecordingAdsService : public AdsService::IAdsService {
public:
    engine::Event<>& OnBannerStateUpdated() override { return _event; }
    void Init(const std::vector<AdsType>&) override {}
    // The callback runs before this call returns, so a test can check the outcome on the next line
    // without stepping frames. The value passed is whatever rewardResult holds at that moment.
    void ShowReward(std::function<void(bool)> callback) override {
        calls.push_back("ShowReward");
        if (callback) callback(rewardResult);
    }
    // This call leaves no entry in calls and reports false, so a facade call that came here
    // instead of ShowReward would show up as a missing "ShowReward".
    void ShowRewardedInterstitial(std::function<void(bool)> callback) override {
        if (callback) callback(false);
    }
    // The call is recorded even while cooldown is true. The fake does not enforce the cooldown, so
    // a missing entry means the caller itself decided to skip.
    void ShowInterstitial(std::function<void()> callback) override {
        calls.push_back("ShowInterstitial");
        if (callback) callback();
    }
    bool IsInterstitialOnCooldown() const override { return cooldown; }
    void ShowBanners() override { calls.push_back("ShowBanners"); }
    void HideBanners() override { calls.push_back("HideBanners"); }
    bool IsBannerShowed() const override { return false; }
    bool IsBannerPaused() const override { return false; }
    engine::Vec2 GetBannerSize() override { return {}; }
    void Pause(AdsType, AdsService::Suspender) override {}
    void Resume(AdsType, AdsService::Suspender) override {}
    bool SupportedInThisPlatform() const override { return true; }
    bool SupportedInThisPlatform(AdsType) const override { return true; }
    // Both conditions must hold: with rewardReady true, a question about any type other than
    // Reward still gets false.
    bool IsReadyForShow(AdsType type) override { return type == AdsType::Reward && rewardReady; }
    bool IsReadyForShow_RealAd(AdsType) override { return false; }
    bool IsAnyFullscreenAdsShowing() const override { return false; }

    std::vector<std::string> calls;
    bool rewardResult = true;
    bool rewardReady = false;
    bool cooldown = false;

private:
    engine::Event<> _event;
};

class RecordingHintDialog : public AdsService::IHintDialog {
public:
    // The dialog keeps a reference to the journal and not a copy, so the vector must outlive it.
    explicit RecordingHintDialog(std::vector<std::string>& journal) : _journal(journal) {}
    void CloseWindow() override { _journal.push_back("CloseWindow"); }
    void ReOpen() override { _journal.push_back("ReOpen"); }
    void ShowHintInvoke() override { _journal.push_back("ShowHintInvoke"); }

private:
    std::vector<std::string>& _journal;
};

class AdsAdvControllerTest : public ::testing::Test {
protected:
    // The order matters: the service is bound and the container attached before the scene is
    // loaded, because the facade asks for the banner as soon as it starts and needs the service by
    // then.
    void SetUp() override {
        game.game.Scene(
            "Facade",
            R"({"objects": [{"name": "AdvController", "components": [{"type": "AdvController"}]}]})");
        game.Boot();
        game.container->Bind<AdsService::IAdsService>().FromInstance(&service);
        game.container->AttachToEngine(engine::Engine::Get());
        ASSERT_TRUE(game.game.rt().LoadScene("Facade"));
        // One frame lets the facade start, which already makes a banner call on the service.
        game.Steps(1);
        facade = AdvController::instance();
        ASSERT_NE(facade, nullptr);
        // Drops the "ShowBanners" entry made at start, so each test compares calls only with what
        // it triggered itself.
        service.calls.clear();
        AdsService::IHintDialog::SetInstance(&dialog);
    }
    // SetInstance received the address of a fixture member. It is reset here because TearDown runs
    // before the members are destroyed, so no pointer to a dead dialog stays behind for the next
    // test.
    void TearDown() override { AdsService::IHintDialog::SetInstance(nullptr); }

    AdsGame game;
    RecordingAdsService service;
    std::vector<std::string> journal;
    // Must stay below journal: members are built in declaration order, and this initializer binds
    // a reference to that vector.
    RecordingHintDialog dialog{journal};
    AdvController* facade = nullptr;
};

TEST_F(AdsAdvControllerTest, StartAsksForTheBannerAndEachCallLogsItsLine) {
    // This line was logged during SetUp, when the facade started. The test has made no call of its
    // own yet.
    EXPECT_TRUE(game.log().Contains("Ads.ShowHideBanner - True"));
    facade->ShowHideBanner(false);
    facade->ShowRewardedVideo();
    EXPECT_TRUE(game.log().Contains("Ads.ShowHideBanner - False"));
    EXPECT_TRUE(game.log().Contains("Ads.ShowRewarded"));
    // The list has two entries and no "ShowBanners", since SetUp cleared the one from the start.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"HideBanners", "ShowReward"}));
    EXPECT_FALSE(facade->RewardIsReady());
    // Changing the flag between two questions shows that the facade asks the service each time and
    // does not keep an earlier answer.
    service.rewardReady = true;
    EXPECT_TRUE(facade->RewardIsReady());
}

TEST_F(AdsAdvControllerTest, InterstitialDuringTheCooldownIsSkippedButALoadStillHappens) {
    service.cooldown = true;
    facade->ShowInterstitial();
    EXPECT_TRUE(game.log().Contains("Ads.ShowInterstitial: SKIP - interstitial on cooldown"));
    // An empty list proves the facade checked the cooldown first, because the fake would have
    // recorded the call in any case.
    EXPECT_TRUE(service.calls.empty());
    int loads = 0;
    facade->ShowInterstitialWithLoading([&] { ++loads; });
    EXPECT_TRUE(game.log().Contains("Ads.ShowInterstitialWithLoading"));
    // This path has no cooldown check in the facade: the request goes to the service although
    // cooldown is still true.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"ShowInterstitial"}))
        << "the service decides";
    // The load runs exactly once, through the callback that the service invokes. A facade that
    // also ran it directly would give 2.
    EXPECT_EQ(loads, 1);
    service.cooldown = false;
    facade->ShowInterstitial();
    // One entry comes from ShowInterstitialWithLoading and one from this last call. The skipped
    // first call added none.
    EXPECT_EQ(service.calls.size(), 2u);
}

TEST_F(AdsAdvControllerTest, PaidHintReopensTheDialogOnlyWhenTheVideoWasCompleted) {
    service.rewardResult = false;
    facade->SetRewardAndCloseAdsWindow();
    EXPECT_TRUE(game.log().Contains("Ads.SetRewardAndCloseAdsWindow"));
    // A video that was not completed still closes the dialog, but nothing reopens it and no hint
    // is given.
    EXPECT_EQ(journal, (std::vector<std::string>{"CloseWindow"}));
    journal.clear();
    service.rewardResult = true;
    facade->SetRewardAndCloseAdsWindow();
    // The order is part of the check: the dialog closes before the video, and after the reward it
    // has to be open again before the hint is invoked.
    EXPECT_EQ(journal, (std::vector<std::string>{"CloseWindow", "ReOpen", "ShowHintInvoke"}));
}

TEST_F(AdsAdvControllerTest, LoadingTheFacadesSceneAgainKeepsOneFacadeAndAsksForTheBannerAgain) {
    // The scene file contains its own AdvController, so this second load brings another candidate
    // next to the facade from SetUp.
    ASSERT_TRUE(game.game.rt().LoadScene("Facade"));
    game.Steps(2);
    EXPECT_EQ(AdvController::instance(), facade);
    int facades = 0;
    // Counting the live objects catches a duplicate that instance() would hide. Destroyed objects
    // are skipped because they can still be in the list.
    for (auto& obj : engine::Engine::Get().objects())
        if (!obj->IsDestroyed() && obj->GetComponent<AdvController>()) ++facades;
    EXPECT_EQ(facades, 1);
    // Exactly one banner request follows the second load. Two entries would mean that the surplus
    // facade had asked as well.
    EXPECT_EQ(service.calls, (std::vector<std::string>{"ShowBanners"}));
}

// Uses no fixture, since SetUp would bind a service. Here the facade has to cope with finding
// none.
TEST(AdsAdvControllerNoServiceTest, WithoutAServiceTheLoadCallbackStillRuns) {
    AdsGame game;
    game.game.Scene(
        "Facade",
        R"({"objects": [{"name": "AdvController", "components": [{"type": "AdvController"}]}]})");
    game.Boot();
    ASSERT_TRUE(game.game.rt().LoadScene("Facade"));
    game.Steps(1);
    auto* facade = AdvController::instance();
    ASSERT_NE(facade, nullptr);
    int loads = 0;
    // No service exists to run the callback, so the facade must do it itself; otherwise the player
    // would be stuck before the load.
    facade->ShowInterstitialWithLoading([&] { ++loads; });
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(facade->RewardIsReady());
}

}  // namespace
}  // namespace ads_test
