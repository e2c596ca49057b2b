// The backfill and the cross-promotion implementation over the real promotion view: identity,
// readiness by the Init list, forwarding to the view's windows, the app-open events that are
// never raised, and a view that is gone.

#include <gtest/gtest.h>

#include "ads/adapters/backfill/BackFillImplementation.h"
#include "crosspromo/CrossPromoImplementation.h"
#include "tests/crosspromo/CrossPromoFixture.h"

namespace crosspromo_testing {
namespace {

using Ads::AdsType;

// RewardedInterstitial is left out of this list on purpose, as is Unknown: the readiness test
// needs types that Init was not given. A type added here also changes what that test must expect.
const std::vector<AdsType> kStartUpTypes{AdsType::Reward, AdsType::AppOpen, AdsType::Interstitial,
                                         AdsType::Banner};
const AdsType kAllTypes[] = {AdsType::Unknown,
                             AdsType::Banner,
                             AdsType::Interstitial,
                             AdsType::Reward,
                             AdsType::RewardedInterstitial,
                             AdsType::AppOpen};

class AdsBackFill : public CrossPromoViewFixture {
protected:
    // Both implementations behave alike; each test runs on the two.
    std::vector<std::shared_ptr<Ads::IAdsImplementation>> Both() {
        // The order matters: index 0 is the backfill and index 1 the cross promotion, as the
        // identity test reads them. Both are built over the same view, so whatever the first
        // leaves open or shown is still there when the second takes its turn.
        return {Ads::CreateBackFillImplementation(view),
                std::make_shared<CrossPromo::CrossPromoImplementation>(view)};
    }
};

TEST_F(AdsBackFill, IdentityOfBothImplementations) {
    Boot();
    auto impls = Both();
    EXPECT_EQ(impls[0]->ImplId(), "BackFill");
    EXPECT_EQ(impls[0]->Description(), "");
    EXPECT_EQ(impls[0]->PriorityId(), "backfill");
    EXPECT_EQ(impls[1]->ImplId(), "CrossPromo");
    EXPECT_EQ(impls[1]->Description(), "Not supported");
    EXPECT_EQ(impls[1]->PriorityId(), "crosspromo");
}

TEST_F(AdsBackFill, ReadyExactlyForTheInitTypes) {
    Boot();
    // The loop binds the vector returned by Both() for its whole run, so the references into it
    // stay valid.
    for (auto& impl : Both()) {
        for (AdsType t : kAllTypes)
            EXPECT_FALSE(impl->IsReadyForShow(t)) << impl->ImplId() << " before Init";
        impl->Init(kStartUpTypes);
        for (AdsType t : kAllTypes) {
            // The complement of kStartUpTypes written out by hand; the two have to change
            // together.
            bool expected = t != AdsType::RewardedInterstitial && t != AdsType::Unknown;
            EXPECT_EQ(impl->IsReadyForShow(t), expected) << impl->ImplId() << " " << ToString(t);
        }
    }
}

TEST_F(AdsBackFill, InitLogsThePromotionLanguageAndColoursTheButtons) {
    Boot();
    // The locale is set with an underscore before Init, and the logged language is expected with a
    // hyphen: ko_KR becomes ko-KR.
    engine::Application::info().defaultLocale = "ko_KR";
    auto impl = Ads::CreateBackFillImplementation(view);
    impl->Init(kStartUpTypes);
    EXPECT_TRUE(log().Contains("CrossPromo lang - ko-KR"));
    EXPECT_EQ(Get<engine::Image>("CrossPromoBanner_Top/banner/linkButton")->color,
              (engine::Color{1 / 255.0f, 135 / 255.0f, 95 / 255.0f, 1}));
}

TEST_F(AdsBackFill, ShowsGoThroughTheViewAndReportOnce) {
    Boot();
    for (auto& impl : Both()) {
        impl->Init(kStartUpTypes);
        std::vector<bool> rewards;
        // Results go into a vector, so the comparison after both shows checks their number and
        // order as well as their values. A callback that fired twice would add a third entry.
        impl->ShowReward([&](bool ok) { rewards.push_back(ok); });
        EXPECT_TRUE(impl->IsExecutionNow(AdsType::Reward));
        EXPECT_FALSE(impl->IsExecutionNow(AdsType::Interstitial));
        // The first window stays open for 10.6 seconds before Close and pays out; the second is
        // skipped with no time passed and gives false.
        Seconds(10.6f);
        Open()->Close();
        impl->ShowRewardedInterstitial([&](bool ok) { rewards.push_back(ok); });
        Open()->Skip();
        EXPECT_EQ(rewards, (std::vector<bool>{true, false})) << impl->ImplId();

        int interstitials = 0;
        impl->ShowInterstitial([&] { ++interstitials; });
        EXPECT_TRUE(impl->IsExecutionNow(AdsType::Interstitial));
        Open()->Skip();
        EXPECT_EQ(interstitials, 1);
        EXPECT_TRUE(ads.bannerPauses.empty());

        impl->ShowBanner();
        EXPECT_TRUE(impl->IsExecutionNow(AdsType::Banner));
        EXPECT_EQ(impl->GetBannerSize(), (engine::Vec2{1280, 90}));
        // Hiding also prepares the next pass, where the other implementation uses the same view
        // and must start without a banner.
        impl->HideBanner();
        EXPECT_FALSE(impl->IsExecutionNow(AdsType::Banner));
        EXPECT_EQ(impl->GetBannerSize(), (engine::Vec2{0, 0}));
    }
}

TEST_F(AdsBackFill, AppOpenEventsAreAcceptedButNeverRaised) {
    Boot();
    for (auto& impl : Both()) {
        int raised = 0;
        // The handlers are added before Init and counted after Dispose, so an event raised during
        // start-up, an interstitial or shutdown would be noticed.
        impl->AppOpen_OnBeforeShow().Add([&] { ++raised; });
        impl->AppOpen_OnAfterClose().Add([&] { ++raised; });
        impl->Init(kStartUpTypes);
        impl->SetAppOpen_IsPaused(true);
        // The pause flag is accepted but not kept: it reads false straight after being set to
        // true.
        EXPECT_FALSE(impl->AppOpen_IsPaused());
        impl->ShowInterstitial([] {});
        Open()->Skip();
        impl->Dispose();
        EXPECT_EQ(raised, 0);
    }
}

TEST_F(AdsBackFill, AViewThatIsGoneReportsNotShown) {
    Boot();
    auto impls = Both();
    // The implementations already exist at this point, so they hold on to a view that goes away
    // beneath them. The frame run after Destroy lets the removal take effect before they are used.
    engine::GameObject::Destroy(&view->gameObject());
    Frames(1);
    for (auto& impl : impls) {
        impl->Init(kStartUpTypes);
        int calls = 0;
        // Starts as true so that the false checked below can come from the callback alone.
        bool rewarded = true;
        impl->ShowReward([&](bool ok) {
            ++calls;
            rewarded = ok;
        });
        impl->ShowInterstitial([&] { ++calls; });
        // One call from the reward and one from the interstitial, both made before the show
        // methods return, since no frame is run in between.
        EXPECT_EQ(calls, 2);
        EXPECT_FALSE(rewarded);
        EXPECT_FALSE(impl->IsExecutionNow(AdsType::Reward));
        EXPECT_EQ(impl->GetBannerSize(), (engine::Vec2{0, 0}));
        EXPECT_TRUE(impl->IsReadyForShow(AdsType::Reward)) << "readiness is the Init list's alone";
    }
}

}  // namespace
}  // namespace crosspromo_testing
