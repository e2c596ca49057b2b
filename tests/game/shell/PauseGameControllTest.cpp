// The pause panel and the once-per-game remarks of the game views.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/shell/PauseGameControll.h"
#include "tests/game/shell/ShellFixture.h"

using cellbreak::shell::PauseGameControll;
using engine::PlayerPrefs;
using engine::Time;

namespace {

// Runs the pause controller and the remark panel in small scenes written for the tests, using taps
// and frames of 1/60 s. Five scenes hold the loading screen and the controller; the sixth leaves
// the controller out, so entering it shows whether the controller ends. Results are read from the
// saved T keys, from which objects are active, and from the time scale, which is 0 in a pause and
// 1 in play. Remark tests wait to just before and just after the three seconds are up, so frames
// spent on scene changes and taps count.
class ShellPause : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Game views as the episodes build them: the shell's survivors and the pause controller.
        const std::string view = R"({"prefab": "LoadingScreen"}, {"prefab": "PauseController"})";
        for (const char* name : {"Toilet", "Hallway", "ExitRoom", "Lab3Door", "BadScene"})
            Scene(name, view);
        Scene("NotAView", R"({"prefab": "LoadingScreen"})");
    }
    void Enter(const std::string& scene) {
        // The scene name is checked only after a frame, which carries out the load. A failed
        // ASSERT_EQ leaves this helper alone, and the calling test goes on in the wrong scene.
        engine::SceneManager::LoadScene(scene);
        Step();
        ASSERT_EQ(SceneName(), scene);
        Step();  // the first frame of the view
    }
};

TEST_F(ShellPause, ARemarkShowsOnceForThreeSecondsOfGameTime) {
    // Booted ahead of Open(), so that the language can be stored before the view's first frame
    // picks its text.
    Boot();
    PlayerPrefs::SetInt("Language", 1);
    Open("Toilet");
    EXPECT_EQ(PlayerPrefs::GetInt("T0"), 1);
    EXPECT_TRUE(Active("TextImage"));
    EXPECT_EQ(TextOf("RemarkText"), "Just a trash can. Nobody has emptied it in ages.");
    // Open() ran 1 frame and 2.9 s adds 174, short of the 180 frames in 3 s; the next 0.2 s adds
    // 12 and passes them.
    Wait(2.9);
    EXPECT_TRUE(Active("TextImage"));
    Wait(0.2);
    EXPECT_FALSE(Active("TextImage"));
    Enter("Hallway");  // no remark there
    Enter("Toilet");   // said already
    EXPECT_FALSE(Active("TextImage"));
}

TEST_F(ShellPause, APauseStretchesTheRemark) {
    Open("Toilet");
    Wait(1);
    Tap("PauseVoid");
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Active("PausePanel"));
    EXPECT_TRUE(Active("PauseDarkPanel"));
    // Longer than the whole remark, so a timer that ran on real time would have hidden it by now.
    Wait(5);
    EXPECT_TRUE(Active("TextImage"));  // no game time passed
    Tap("Resum");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Active("PausePanel"));
    // About 1 s was used before the pause, so this reaches about 2.8 s of game time and the next
    // wait about 3.1 s.
    Wait(1.8);
    EXPECT_TRUE(Active("TextImage"));
    Wait(0.3);
    EXPECT_FALSE(Active("TextImage"));
}

TEST_F(ShellPause, OneKeyTwoFlags) {
    Boot();
    PlayerPrefs::SetInt("Language", 2);
    Open("ExitRoom");
    EXPECT_EQ(PlayerPrefs::GetInt("T13"), 1);
    EXPECT_EQ(TextOf("RemarkText"), "Заперто.");
    // Both views share one sentence but keep separate flags, T13 and T29, so having heard it in
    // ExitRoom must not silence it here.
    Enter("Lab3Door");
    EXPECT_EQ(PlayerPrefs::GetInt("T29"), 1);
    EXPECT_TRUE(Active("TextImage"));
    EXPECT_EQ(TextOf("RemarkText"), "Заперто.");
}

TEST_F(ShellPause, ANewRemarkIsNotCutShortByTheOldOne) {
    Open("Toilet");
    Wait(2);
    Enter("BadScene");  // its remark starts 2 s into the old one's 3 s
    // Now about 4 s after the first remark began: past its end at 3 s, but within the second one's
    // span from 2 s to 5 s.
    Wait(2);
    EXPECT_TRUE(Active("TextImage"));
    EXPECT_EQ(TextOf("RemarkText"), "An old mattress. I think it's older than I am.");
    Wait(1.1);
    EXPECT_FALSE(Active("TextImage"));
}

TEST_F(ShellPause, PauseAndResumeOnlyFromTheirStates) {
    Open("Hallway");
    PauseGameControll* pause = PauseGameControll::instance();
    ASSERT_TRUE(pause);
    Time::SetTimeScale(0.5f);  // neither playing nor paused (nothing in the game does this)
    pause->PauseVoid();
    EXPECT_FALSE(Active("PausePanel"));
    pause->Resum();
    EXPECT_EQ(Time::timeScale(), 0.5f);
    Time::SetTimeScale(0);  // paused by the hint dialog: no pause panel over it
    pause->PauseVoid();
    EXPECT_FALSE(Active("PausePanel"));
}

TEST_F(ShellPause, EnteringAViewEndsAPauseAndLeavingTheViewsEndsTheController) {
    Open("Hallway");
    Tap("PauseVoid");
    ASSERT_EQ(Time::timeScale(), 0);
    // The scale is still 0 when the view changes; left there, the new view's remark would never
    // run out.
    Enter("Toilet");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Active("PausePanel"));
    int controllers = 0;
    // Each view brings its own controller prefab, and instance() could not reveal a second one, so
    // the live objects are counted.
    for (auto& o : game.rt().engine().objects())
        if (!o->IsDestroyed() && o->GetComponent<PauseGameControll>()) ++controllers;
    EXPECT_EQ(controllers, 1);
    Enter("NotAView");
    EXPECT_FALSE(PauseGameControll::instance());
}

TEST_F(ShellPause, MenuButtonResumesDropsThePhotosAndLoadsTheMenu) {
    Open("Hallway");
    engine::GameObject* photos = game.rt().engine().CreateObject("Photos");
    // Photos would outlive a plain scene change, so its absence later shows that the menu button
    // removed it.
    engine::GameObject::DontDestroyOnLoad(photos);
    Tap("PauseVoid");
    Tap("Menu");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(engine::GameObject::Find("Photos"));
    EXPECT_EQ(SceneName(), "MenuStart");
    EXPECT_TRUE(Active("LoadingScreen"));
    Step();
    EXPECT_FALSE(Active("LoadingScreen"));
    EXPECT_FALSE(PauseGameControll::instance());
}

}  // namespace
