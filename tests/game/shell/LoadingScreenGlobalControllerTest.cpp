// The loading screen: shown on request, hidden on the first frame of another scene; its text.

#include "engine/core/Engine.h"
#include "game/shell/LevelSelectControll.h"
#include "game/shell/LoadingScreenGlobalController.h"
#include "tests/game/shell/ShellFixture.h"

using cellbreak::shell::LoadingScreenGlobalController;
using engine::PlayerPrefs;

namespace {

class ShellLoadingScreen : public shell_testing::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Scene("Quiet", R"({"prefab": "LoadingScreen"})");
        Scene("Other", R"({"prefab": "LoadingScreen"})");
    }
};

TEST_F(ShellLoadingScreen, HidesOnTheFirstFrameOfAnotherSceneOnly) {
    Open("Quiet");
    LoadingScreenGlobalController* loading = LoadingScreenGlobalController::instance();
    ASSERT_TRUE(loading);
    loading->OpenLoadingScreen();
    EXPECT_EQ(loading->sceneName, "Quiet");
    EXPECT_TRUE(loading->startLoading);
    Step(3);  // the same scene: stays up
    EXPECT_TRUE(Active("LoadingScreen"));
    engine::SceneManager::LoadScene("Other");
    Step();  // the load takes effect at the end of this frame...
    EXPECT_TRUE(Active("LoadingScreen"));
    Step();  // ...and the screen is gone on the first frame of "Other"
    EXPECT_FALSE(Active("LoadingScreen"));
    EXPECT_FALSE(loading->startLoading);
    EXPECT_EQ(loading->sceneName, "");
    EXPECT_EQ(LoadingScreenGlobalController::instance(),
              loading);  // one screen survived, the copy went
    int screens = 0;
    for (auto& o : game.rt().engine().objects())
        if (!o->IsDestroyed() && o->name() == "LoadingScreen") ++screens;
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(loading->currentItemSpite ? loading->currentItemSpite->path : "",
              "Shell/InventoryMarker");
}

TEST_F(ShellLoadingScreen, TextInTheSavedLanguage) {
    Open("Quiet");
    for (const auto& [language, word] :
         {std::pair{1, "Loading..."}, std::pair{2, "Загрузка..."}, std::pair{3, "로딩..."}}) {
        PlayerPrefs::SetInt("Language", language);
        LoadingScreenGlobalController::instance()->OpenLoadingScreen();
        Step(2);
        EXPECT_EQ(TextOf("LoadingText"), word);
    }
    PlayerPrefs::SetInt("Language", 9);  // any other value leaves the text
    Step(2);
    EXPECT_EQ(TextOf("LoadingText"), "로딩...");
}

TEST_F(ShellLoadingScreen, ItsTextNeverCancelsTheChapterLoad) {
    // New game brings the screen up over the level select, where its text starts before any
    // chapter is chosen. A language switch there and then a chapter must still load the chapter.
    engine::Application::info().systemLanguage = engine::SystemLanguage::German;
    Boot();
    PlayerPrefs::SetInt("Language", 1);
    Open("MenuStart");
    LoadingScreenGlobalController::instance()->OpenLoadingScreen();
    engine::SceneManager::LoadScene("LevelSelect");
    Step(2);
    ASSERT_EQ(SceneName(), "LevelSelect");
    ASSERT_FALSE(Active("LoadingScreen"));
    Wait(0.4);
    Tap("LanguageRU");
    Tap("Chapter1Rus");
    EXPECT_EQ(SceneName(), "ComicsScene");
    EXPECT_EQ(TextOf("LoadingText"), "Загрузка...");
}

}  // namespace

namespace {

// A scene that cannot be loaded never leaves the player under the loading screen: one error
// names the scene, the screen goes, the player stays where they were; later loads still work.
TEST_F(ShellLoadingScreen, AFailedLoadTakesTheScreenAwayAndTheNextLoadStillWorks) {
    Open("Quiet");
    auto* loading = LoadingScreenGlobalController::instance();
    loading->OpenLoadingScreen();
    engine::SceneManager::LoadScene("NoSuchView");
    Step(2);
    EXPECT_EQ(SceneName(), "Quiet");
    EXPECT_FALSE(Active("LoadingScreen"));
    EXPECT_FALSE(loading->startLoading);
    EXPECT_EQ(LoggedCount("'NoSuchView'"), 1);

    loading->OpenLoadingScreen();
    Step(3);
    EXPECT_TRUE(Active("LoadingScreen")) << "an earlier failure does not close a later screen";
    engine::SceneManager::LoadScene("Other");
    Step(2);
    EXPECT_EQ(SceneName(), "Other");
    EXPECT_FALSE(Active("LoadingScreen"));
}

TEST_F(ShellLoadingScreen, AChapterWhoseViewIsMissingLeavesThePlayerInTheLevelSelect) {
    // This content has no view of chapter 2; the loading text's repeat of the chosen chapter
    // must not bring the screen back or log the failure twice.
    Boot();
    PlayerPrefs::SetInt("FirstPlay", 1);
    PlayerPrefs::SetInt("Language", 1);
    PlayerPrefs::SetInt("Episode1IsFinish", 1);
    Open("LevelSelect");
    Wait(0.5);
    Tap("Chapter2EngOpen");
    Step(3);
    EXPECT_EQ(SceneName(), "LevelSelect");
    EXPECT_FALSE(Active("LoadingScreen"));
    EXPECT_EQ(LoggedCount("couldn't be loaded"), 1);
    EXPECT_TRUE(Logged("'ToiletVent'"));
    Wait(1);
    EXPECT_FALSE(Active("LoadingScreen"));
    Tap("Chapter1Eng");
    Step(2);
    EXPECT_EQ(SceneName(), "ComicsScene") << "the chapter that exists still loads";
}

}  // namespace
