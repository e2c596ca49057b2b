// The rating offer of the menu (once per run, only after episode 1) and the rating buttons.

#include "engine/core/Settings.h"
#include "engine/ui/Canvas.h"
#include "game/shell/MenuNotificationController.h"
#include "tests/game/shell/ShellFixture.h"

using cellbreak::shell::MenuNotificationController;
using engine::PlayerPrefs;

namespace {

// Checks when the menu offers the rating window, what its buttons save, and which address the link
// buttons ask for. Three pieces of state decide the offer: the static rateShowed, which lasts for
// a run, and the saved keys NotFirstLaunch and RateDontRemain. The tests share one process, so
// they set rateShowed back to false to stand for a new run. The saved keys stay in the store until
// a test changes or deletes them.
class ShellRating : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Settings::Set("googlePlayDetailsUrl",
                              "https://play.google.com/store/apps/details?id=");
        engine::Settings::Set("privacyPolicyUrl", "https://privacy.example.invalid/cellbreak");
        engine::Settings::Set("videoWalkthroughUrl", "https://video.example.invalid/walkthrough");
        // The identifier is appended to the store address above, which ends in "id=", to give the
        // full link expected after a tap on YesRateWindow.
        engine::Application::info().identifier = "com.cellbreak.escape";
    }
    // Needs a loaded scene with MenuCanvas in it, since the object and its Canvas are used
    // unchecked.
    static int Order() { return Obj("MenuCanvas")->GetComponent<engine::Canvas>()->sortingOrder; }
};

TEST_F(ShellRating, OfferedOncePerRunOnlyAfterTheFirstVisitToEpisodeOne) {
    Open("MenuStart");
    EXPECT_FALSE(Active("RateusWindow"));  // not yet in episode 1: passed over for this run
    // The flag is set even though no window appeared, which is why storing NotFirstLaunch below
    // changes nothing until the next run.
    EXPECT_TRUE(MenuNotificationController::rateShowed);
    PlayerPrefs::SetInt("NotFirstLaunch", 1);
    Open("MenuStart");
    EXPECT_FALSE(Active("RateusWindow"));  // the same run

    MenuNotificationController::rateShowed = false;  // a new run
    Open("MenuStart");
    EXPECT_TRUE(Active("RateusWindow"));
    // The open window raises the menu canvas to order 2, and closing it must put back 0.
    EXPECT_EQ(Order(), 2);
    Tap("NoRateWindow");
    EXPECT_FALSE(Active("RateusWindow"));
    EXPECT_EQ(Order(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("RateDontRemain"), 0);  // asked again in a later run
    Open("MenuStart");
    EXPECT_FALSE(Active("RateusWindow"));
}

TEST_F(ShellRating, RateAndDontRemindNeverAskAgain) {
    for (const char* button : {"YesRateWindow", "DontRemainWindow"}) {
        SCOPED_TRACE(button);
        Boot();
        // The first button leaves RateDontRemain at 1, which would suppress the offer in the
        // second pass if the store were not emptied.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("NotFirstLaunch", 1);
        MenuNotificationController::rateShowed = false;
        Open("MenuStart");
        ASSERT_TRUE(Active("RateusWindow"));
        Tap(button);
        EXPECT_FALSE(Active("RateusWindow"));
        EXPECT_EQ(PlayerPrefs::GetInt("RateDontRemain"), 1);
        EXPECT_EQ(SceneName(), "MenuStart");
        // With the run flag cleared and NotFirstLaunch still 1, RateDontRemain is what has to keep
        // the window away.
        MenuNotificationController::rateShowed = false;
        Open("MenuStart");
        EXPECT_FALSE(Active("RateusWindow"));
    }
    // Read after both passes: the link opened by YesRateWindow is still the last one, so
    // DontRemainWindow opened no other.
    EXPECT_EQ(engine::Application::lastOpenedUrl(),
              "https://play.google.com/store/apps/details?id=com.cellbreak.escape");
}

TEST_F(ShellRating, RatingSceneEndsTheStoryBothWays) {
    Boot();
    for (const char* button : {"YesRateWindow", "NoRateWindow"}) {
        SCOPED_TRACE(button);
        // Set anew in each pass, so the check after the loop speaks for NoRateWindow, the last
        // button, alone.
        PlayerPrefs::SetInt("RateDontRemain", 0);
        PlayerPrefs::SetInt("NotFirstLaunch", 1);
        PlayerPrefs::SetString("SavedScene", "Roof2");
        MenuNotificationController::rateShowed = false;
        Open("RateUs");
        Tap(button);
        EXPECT_EQ(SceneName(), "MenuStart");
        EXPECT_FALSE(PlayerPrefs::HasKey("SavedScene"));
        // Gives the menu its first frame, in which it decides what to show. After NoRateWindow the
        // saved keys would still allow an offer, so the run flag has to prevent it.
        Step();
        EXPECT_FALSE(Active("continueGo"));
        EXPECT_FALSE(Active("RateusWindow"));  // not offered again in this run
    }
    EXPECT_EQ(PlayerPrefs::GetInt("RateDontRemain"), 0);  // "not now" keeps the question for later
}

TEST_F(ShellRating, OutsideLinksComeFromTheSettings) {
    Open("MenuStart");
    Tap("BtnPrivacyPolicy");
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://privacy.example.invalid/cellbreak");
    Tap("OpenYoutubeSolution");
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://video.example.invalid/walkthrough");
    engine::Settings::Set("privacyPolicyUrl", "");
    Tap("BtnPrivacyPolicy");
    EXPECT_TRUE(Logged("the setting 'privacyPolicyUrl' is empty"));
}

}  // namespace
