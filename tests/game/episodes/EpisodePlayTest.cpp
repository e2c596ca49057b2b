// The whole of episode 1 as a player walks it (tests/plays/episode1.play), from the main menu's
// New game to the level select with chapter 2 open, interstitials closed as they come.

#include <filesystem>

#include "engine/core/Application.h"
#include "tests/game/episodes/EpisodeFixture.h"

namespace {

using episode_testing::EpisodeFixture;

class EpisodesPlay : public EpisodeFixture {
protected:
    // Runs tests/plays/NAME.play from the start scene, as the executable does, on an English
    // device with interstitials closed as they come.
    int RunPlay(const std::string& name) {
        auto& app = engine::Application::info();
        const auto language = app.systemLanguage;
        app.systemLanguage = engine::SystemLanguage::English;
        EXPECT_TRUE(rt().LoadScene("Start"));
        engine::ScriptDriver driver(Hooks(), rt().capture(), 60);
        int status = driver.RunFile(std::string(CELLBREAK_TEST_DIR) + "/plays/" + name + ".play");
        app.systemLanguage = language;
        if (status != 0) ADD_FAILURE() << driver.lastMessage();
        return status;
    }
};

TEST_F(EpisodesPlay, NewGameToTheLevelSelectWithChapterTwoOpen) {
    EXPECT_EQ(RunPlay("episode1"), 0);
    EXPECT_EQ(Key("Episode1IsFinish"), 1);
    EXPECT_EQ(Scene(), "LevelSelect");
}

TEST_F(EpisodesPlay, ContinueRebuildsTheEpisodeFromTheKeys) {
    EXPECT_EQ(RunPlay("episode1-continue"), 0);
}

}  // namespace
