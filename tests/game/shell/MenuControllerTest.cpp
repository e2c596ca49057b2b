// The main menu: first run, the device language, continue, sound, new game, development erase.

#include "engine/audio/AudioListener.h"
#include "game/shell/LoadingScreenGlobalController.h"
#include "game/shell/MenuController.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizationManager.h"
#include "tests/game/shell/ShellFixture.h"

using engine::PlayerPrefs;
using engine::SystemLanguage;

namespace {

// Opens MenuStart from different stored keys and device languages and checks what the menu writes
// back, shows and loads. Opening the menu already changes state: it marks the first launch,
// applies the device language and sets the volume. A test that wants its own starting point
// therefore boots, writes its keys and opens the menu last. Taps change the keys at once, while
// volume, texts and scene changes follow frames or fractions of a second later, which the steps
// and waits allow for.
class ShellMenu : public shell_testing::ShellFixture {};

TEST_F(ShellMenu, FirstLaunchHidesContinueAndTurnsTheSoundOn) {
    Boot();
    // Neither silent nor full, so the 1.0 found afterwards has to come from opening the menu.
    engine::AudioListener::SetVolume(0.3f);
    Open("MenuStart");
    EXPECT_EQ(PlayerPrefs::GetInt("FirstPlay"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(Active("continueGo"));
    EXPECT_TRUE(Active("newGameGo"));
    EXPECT_EQ(PictureOf("soundButton"), "Shell/Buttons/SoundOn");
}

TEST_F(ShellMenu, DeviceLanguageWinsOverTheStoredOne) {
    struct Case {
        SystemLanguage device;
        int stored, expected;
        const char *logo, *newGame, *prefix, *code;
    };
    // In each row the stored language differs from the expected one, so a menu that kept it would
    // fail. German has no pictures of its own here and falls to English, 1.
    const Case cases[] = {
        {SystemLanguage::German, 2, 1, "Shell/Logo_Eng", "Shell/Buttons/NewGame_Eng", "Eng", "en"},
        {SystemLanguage::Korean, 1, 3, "Shell/Logo_Kor", "Shell/Buttons/NewGame_Kor", "Kor", "ko"},
        {SystemLanguage::Russian, 1, 2, "Shell/Logo_Rus", "Shell/Buttons/NewGame_Rus", "Rus", "ru"},
        {SystemLanguage::English, 3, 1, "Shell/Logo_Eng", "Shell/Buttons/NewGame_Eng", "Eng", "en"},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::SystemLanguageName(c.device));
        engine::Application::info().systemLanguage = c.device;
        PlayerPrefs::SetInt("Language", c.stored);
        // Removed so that the 1 read below must have been written by this opening and not by the
        // one before.
        PlayerPrefs::DeleteKey("LanguageHasBeenChanged");
        Open("MenuStart");  // every opening of the menu applies the device language again
        EXPECT_EQ(PlayerPrefs::GetInt("Language"), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt("LanguageHasBeenChanged"), 1);
        EXPECT_EQ(PictureOf("Logo"), c.logo);
        EXPECT_EQ(PictureOf("newGameGo"), c.newGame);
        // Two managers name the language in different ways, such as Kor and ko, and both have to
        // follow the menu's choice.
        EXPECT_EQ(cellbreak::localization::LocalizationManager::Instance()->prefix, c.prefix);
        EXPECT_EQ(cellbreak::localization::LanguageManager::Instance().CurrentLanguage(), c.code);
    }
}

TEST_F(ShellMenu, ChoosingALanguageShowsItAtOnce) {
    engine::Application::info().systemLanguage = SystemLanguage::German;
    Open("MenuStart");
    Tap("LanguageRU");
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 2);
    EXPECT_EQ(PictureOf("Logo"), "Shell/Logo_Rus");
    EXPECT_EQ(PictureOf("newGameGo"), "Shell/Buttons/NewGame_Rus");
    Step(2);  // a fixed step later the table texts follow
    EXPECT_EQ(TextOf("BtnPrivacyPolicy"), "Конфиденциальность");
}

TEST_F(ShellMenu, StoredSoundOffSilencesOnTheFirstFrameAndTheToggleFlipsIt) {
    Boot();
    // Marks the first launch as past; otherwise the menu would turn the sound on and overwrite the
    // stored 2.
    PlayerPrefs::SetInt("FirstPlay", 1);
    PlayerPrefs::SetInt("Sound", 2);
    Open("MenuStart");
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(PictureOf("soundButton"), "Shell/Buttons/SoundOff");
    Tap("soundButton");
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    // The tap changes the key at once, but the volume and the picture are checked a frame later.
    Step();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(PictureOf("soundButton"), "Shell/Buttons/SoundOn");
}

TEST_F(ShellMenu, ContinueShowsTheLoadingScreenAndLoadsTheSavedViewAFifthOfASecondLater) {
    Scene("Hallway");
    Boot();
    PlayerPrefs::SetString("SavedScene", "Hallway");
    Open("MenuStart");
    ASSERT_TRUE(Active("continueGo"));
    Tap("continueGo");  // the click comes on the release, in the second frame
    EXPECT_TRUE(Active("LoadingScreen"));
    // The two waits bracket the fifth of a second: after 0.1 s the menu is still there, and after
    // about 0.25 s the saved scene is loaded.
    Wait(0.1);
    EXPECT_EQ(SceneName(), "MenuStart");
    Wait(0.15);
    EXPECT_EQ(SceneName(), "Hallway");
    Step();
    EXPECT_FALSE(Active("LoadingScreen"));  // hidden on the first frame of the new scene
}

TEST_F(ShellMenu, ContinueWithoutASavedSceneDoesNothing) {
    Open("MenuStart");
    // Called directly because the button is hidden on a first launch and can't be tapped. The half
    // second that follows outlasts the 0.2 s delay of a real continue.
    Obj("MenuController")->GetComponent<cellbreak::shell::MenuController>()->Continued();
    Wait(0.5);
    EXPECT_EQ(SceneName(), "MenuStart");
    EXPECT_FALSE(Active("LoadingScreen"));
}

// New game clears the progress within the chapters but not everything: the picked item returns to
// 0 and the sound from 2 to 1, while the finished episode and the brightness stay.
TEST_F(ShellMenu, NewGameResetsAndGoesToTheLevelSelectBehindTheLoadingScreen) {
    Boot();
    PlayerPrefs::SetInt("FirstPlay", 1);
    PlayerPrefs::SetInt("Episode1IsFinish", 1);
    PlayerPrefs::SetInt("Item1Picked", 2);
    PlayerPrefs::SetInt("Sound", 2);
    PlayerPrefs::SetFloat("LightIntensity", 0.35f);
    PlayerPrefs::SetString("SavedScene", "Toilet");
    Open("MenuStart");
    // Press and release are queued by hand, one frame each, to pin down the frame of the click and
    // the one after it, where the loading screen has to be gone.
    engine::Input::QueuePointerButton(true, Aim("newGameGo"));
    Step();
    engine::Input::QueuePointerButton(false, Aim("newGameGo"));
    Step();  // clicked: the screen is up and the load takes effect at the end of this frame
    EXPECT_EQ(SceneName(), "LevelSelect");
    EXPECT_TRUE(Active("LoadingScreen"));
    Step();
    EXPECT_FALSE(Active("LoadingScreen"));
    EXPECT_EQ(PlayerPrefs::GetInt("Item1Picked"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Episode1IsFinish"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("LightIntensity"), 0.35f);
    EXPECT_EQ(PlayerPrefs::GetString("SavedScene"),
              "LevelSelect");  // the level select recorded itself
    // The finished episode that survived the reset still has its effect: chapter 2 is open.
    EXPECT_TRUE(Active("Chapter2EngOpen"));
}

TEST_F(ShellMenu, SpaceErasesTheStoreInDevelopmentBuildsOnly) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development);
        engine::Application::info().isDevelopmentBuild = development;
        // Booted again in each pass, after the build flag is set, so the second pass starts from a
        // new run and not from the menu of the first.
        Boot();
        PlayerPrefs::SetString("SavedScene", "Toilet");
        Open("MenuStart");
        engine::Input::QueueKey(engine::KeyCode::Space, true);
        Step();
        // Releases the key so that it isn't still held down when the next pass begins.
        engine::Input::QueueKey(engine::KeyCode::Space, false);
        Step();
        EXPECT_EQ(PlayerPrefs::HasKey("SavedScene"), !development);
    }
}

}  // namespace
