// The consent service and its consent-SDK flow against the stand-in: outside and inside the
// consent region, retries, the form shown once per run, revoke, reset and the debug status.

#include "consent/ConsentService.h"

#include <gtest/gtest.h>

#include "consent/AdmobConsentImplementation.h"
#include "consent/ConsentRevokeButton.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/ads/adapters/NetworkTestSupport.h"

namespace network_test {
namespace {

using ConsentService::AdmobConsentImplementation;
using sdk::ump::ConsentInformation;
using sdk::ump::ConsentStatus;

class ConsentTest : public ::testing::Test {
protected:
    // The order matters. The geography is set before the game boots, and the update counter is
    // attached between Construct and Initialize so that the first update is counted. Other consent
    // settings, such as a failing update, have to be set before this call too.
    void Start(const char* geography) {
        game.Set("consent.geography", geography);
        game.Boot();
        service.Construct(game.container());
        updates = 0;
        service.AddOnUpdate([this] { ++updates; });
        service.Initialize();
    }
    // The cast is unchecked, so it holds only for a service that runs the Admob implementation, as
    // this fixture's does after Construct.
    AdmobConsentImplementation& Impl() { return *static_cast<AdmobConsentImplementation*>(service.Implementation()); }
    bool FormUp() { return ConsentInformation::IsFormShowing(); }
    // Works only while the form is up, since it looks for the form's controls by name. Press and
    // release are queued in separate steps, so the control sees a full click. A failed ASSERT here
    // leaves this helper but not the test that called it.
    void Answer(bool accept) {
        engine::GameObject* control = engine::GameObject::Find(accept ? "ConsentAccept" : "ConsentDecline");
        ASSERT_NE(control, nullptr);
        engine::Vec2 p = control->GetComponent<engine::RectTransform>()->ScreenRect().center();
        engine::Input::QueuePointerButton(true, p);
        game.Steps(1);
        engine::Input::QueuePointerButton(false, p);
        game.Steps(1);
    }

    NetworkGame game;
    ConsentService::ConsentService service;
    int updates = 0;
};

TEST_F(ConsentTest, OutsideTheRegionNoFormIsShownAndNoRevokeButtonIsNeeded) {
    Start("outside");
    ASSERT_TRUE(game.StepUntilLog("AdmobConsentManager - OnConsentInfoUpdated - available: False, status: NotRequired.", 2));
    EXPECT_TRUE(game.log().Contains("AdmobConsentManager - AfterUpdate CanRequestAds is: False"));
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    // Inside the region the form is up within 3 s, so the same time without one shows that it is
    // not coming.
    game.Seconds(3);
    EXPECT_FALSE(FormUp());
    EXPECT_FALSE(service.IsNeedRevokeButton());
    EXPECT_TRUE(service.IsNeedForThisStore());
    EXPECT_EQ(updates, 1);
    // With no form loaded, Revoke logs an error and shows nothing.
    service.Revoke();
    EXPECT_TRUE(game.log().Contains("AdmobConsentManager - ShowConsentForm - error: Is not loaded now!"));
}

TEST_F(ConsentTest, InsideTheRegionTheFormIsShownOnceThenKeptForRevoke) {
    Start("inside");
    ASSERT_TRUE(game.StepUntil([&] { return FormUp(); }, 3));
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Required);
    EXPECT_FALSE(ConsentInformation::CanRequestAds()) << "no ads before the answer";
    EXPECT_TRUE(service.IsNeedRevokeButton());
    // Counted from here because the updates raised before the form appeared do not matter; the
    // answer must add exactly one.
    int before = updates;
    Answer(false);  // a decline is an answer too
    ASSERT_TRUE(game.StepUntilLog("AdmobConsentManager - OnShowConsentFrom", 1));
    EXPECT_EQ(updates, before + 1);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    EXPECT_TRUE(ConsentInformation::CanRequestAds());
    ASSERT_TRUE(game.StepUntil([&] { return Impl().HasLoadedForm(); }, 2)) << "a fresh form for revoke";
    // Gives the start routine time to show the freshly loaded form by mistake; it has to stay
    // hidden until Revoke asks for it.
    game.Seconds(2);
    EXPECT_FALSE(FormUp()) << "shown automatically once per run";

    service.Revoke();
    // The form kept in reserve is up as soon as Revoke returns, with no step in between.
    EXPECT_TRUE(FormUp());
    Answer(true);
    // Another form is loaded after this answer as well, so revoking works more than once in a run.
    EXPECT_TRUE(game.StepUntil([&] { return Impl().HasLoadedForm(); }, 2));

    // A reset asks again, but the start routine does not show the form a second time.
    Impl().DebugReset();
    ASSERT_TRUE(game.StepUntil([] { return ConsentInformation::ConsentStatus() == ConsentStatus::Required; }, 2));
    game.Seconds(2);
    EXPECT_FALSE(FormUp());
}

TEST_F(ConsentTest, AFailingUpdateIsRetriedEveryFifteenSecondsAndNoFormIsLoaded) {
    // Set before Start, because Start already triggers the first request.
    game.Set("consent.updateError", 1);
    Start("inside");
    // Covers the attempts at 0, 15 and 30 s and ends well before the fourth at 45 s.
    game.Seconds(31);
    EXPECT_EQ(game.Count("AdmobConsentManager - UpdateConsentInfo"), 3) << "at 0, 15 and 30 s";
    EXPECT_EQ(game.Count("AdmobConsentManager - OnConsentInfoUpdated - error: '2 - Error making request"), 3);
    EXPECT_EQ(updates, 3) << "raised on failures too";
    EXPECT_EQ(game.Count("LoadConsentForm"), 0);
    EXPECT_FALSE(ConsentInformation::CanRequestAds());
    game.Set("consent.updateError", 0);
    // The next attempt is about 14 s away, at 45 s, so a limit of 20 leaves room for loading the
    // form as well.
    EXPECT_TRUE(game.StepUntil([&] { return FormUp(); }, 20));
}

TEST_F(ConsentTest, DebugStatusListsFiveLinesInOrder) {
    Start("outside");
    ASSERT_TRUE(game.StepUntil([] { return ConsentInformation::CanRequestAds(); }, 2));
    // The text is compared whole, so the blank line after the first entry and the final line break
    // are part of what is expected.
    EXPECT_EQ(service.Implementation()->DebugStatus(),
              "IsNeedRevokeButton: False\n\nConsentStatus: NotRequired\n"
              "IsConsentFormAvailable: False, LOADED: False\nCanRequestAds: True\n");
}

TEST(ConsentServiceWithout, AnImplementationAnswersFalseAndTheDummyAnswersAtOnce) {
    ConsentService::ConsentService none;
    EXPECT_FALSE(none.IsNeedRevokeButton());
    // Without an implementation there is nothing to subscribe to, and 0 is returned in place of a
    // handle; Initialize and Revoke after it simply return.
    EXPECT_EQ(none.AddOnUpdate([] {}), 0u);
    none.Initialize();
    none.Revoke();

    ConsentService::ConsentService dummy;
    // The implementation goes in before the handler is added, since AddOnUpdate without one
    // returns just 0.
    dummy.SetImplementation(std::make_unique<ConsentService::EditorDummyImplementation>());
    int updates = 0;
    dummy.AddOnUpdate([&] { ++updates; });
    dummy.Initialize();
    // The dummy raises its update inside Initialize, so no frame is needed.
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(dummy.IsNeedRevokeButton());
    EXPECT_EQ(dummy.Implementation()->DebugStatus(), "Editor dummy!");
}

TEST_F(ConsentTest, TheRevokeButtonShowsOnlyWhileNeededAndReopensTheForm) {
    Start("inside");
    engine::GameObject* obj = engine::Engine::Get().CreateObject("RevokeButton");
    obj->AddComponent<engine::Image>();
    obj->AddComponent<engine::Button>();
    auto* button = obj->AddComponent<ConsentService::ConsentRevokeButton>();
    // The service is handed over before the first step, and the image and button are already on
    // the object by then.
    button->Construct(&service);
    game.Steps(1);
    ASSERT_TRUE(game.StepUntil([&] { return FormUp(); }, 3));
    EXPECT_TRUE(obj->activeSelf());
    Answer(true);
    ASSERT_TRUE(game.StepUntil([&] { return Impl().HasLoadedForm(); }, 2));
    obj->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(FormUp());
    Answer(true);
    Impl().DebugReset();  // status Unknown for a moment: the button goes
    // Read without a step after the reset: further steps bring the status back to Required, and
    // with it the need for the button.
    EXPECT_FALSE(obj->activeSelf());
}

}  // namespace
}  // namespace network_test
