// Hint buttons of both episodes and the free code-hint window of episode 1.

#include "engine/core/Time.h"
#include "game/episodes/HintButton.h"
#include "game/shell/DialogWindowController.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using episode_testing::EpisodeFixture;

// Loads views with their hint flags set in the saved keys and checks what the hint buttons and the
// code-hint window show. Flags go into the store before a load, because the checks look at the
// view after only its first frame. Taps then run through the script driver against the same
// runtime, which the fixture makes anew for each test.
class EpisodesHints : public EpisodeFixture {};

TEST_F(EpisodesHints, ButtonHidesFromTheFirstFrameOnceItsPuzzleIsSolved) {
    struct Case {
        const char* view;
        const char* button;
        const char* flag;
    };
    const Case cases[] = {{"GratingLock", "HintButton1", "HintUsed1"},
                          {"HallwaySecureLock", "HintButton2", "HintUsed2"},
                          {"HallwayElectricShieldNight", "HintButton3", "HintUsed3"},
                          {"HallDoor", "HintButton5", "HintUsed5"},
                          {"SecurDoor", "HintButton6", "HintUsed6"},
                          {"SecretaryRoom", "HintButton7", "HintUsed7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SetKey(c.flag, 0);
        Load(c.view);
        EXPECT_TRUE(Active(c.button));
        // The runtime and store stay the same for the second load, so the changed flag alone makes
        // the button go.
        SetKey(c.flag, 1);
        Load(c.view);
        EXPECT_FALSE(Active(c.button));
    }
}

TEST_F(EpisodesHints, ButtonHandsItsPictureToTheDialogAndOpensIt) {
    // The dialog is created before the view loads and read after the tap, so it has to live
    // through the scene change.
    engine::GameObject* go = rt().engine().CreateObject("HintDialog");
    auto* dialog = go->AddComponent<cellbreak::shell::DialogWindowController>();
    Load("GratingLock");
    auto* button = Get<cellbreak::episodes::HintButton>("HintButton1");
    ASSERT_TRUE(button->hintPicture);
    Play("tap HintButton1");
    EXPECT_EQ(dialog->hintImage, button->hintPicture);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the offer pauses the game
}

TEST_F(EpisodesHints, CodeHintWindowAnswersAndStartsWithTheQuestionAgain) {
    Load("HallwayTable");
    Play(
        "expect active HintText true\nexpect active AnswerText false\nexpect active Ok false\n"
        "tap Yes\nexpect active AnswerText true\nexpect active HintText false\nexpect active Yes "
        "false\n"
        "tap Ok\nexpect active CodeHintWindow false");
    // The window is shown again without reloading the view, so the question must be restored by
    // the window itself and not by fresh content.
    Obj("CodeHintWindow")->SetActive(true);
    Play(
        "expect active HintText true\nexpect active AnswerText false\nexpect active Yes true\n"
        "expect active No true\nexpect active Ok false\ntap No\nexpect active CodeHintWindow "
        "false");
}

}  // namespace
