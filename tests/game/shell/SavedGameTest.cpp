// The two whole-store operations: first-run defaults and the reset of a new game.

#include <gtest/gtest.h>

#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedGame.h"
#include "tests/support/TestContent.h"

using cellbreak::shell::SavedGame;
using engine::PlayerPrefs;

namespace {

TEST(ShellSavedGame, FirstRunWritesSoundOnceOnly) {
    testing_support::TestGame game;
    game.Boot();
    EXPECT_TRUE(SavedGame::ApplyFirstRunDefaults());
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstPlay"), 1);
    PlayerPrefs::SetInt("Sound", 2);
    EXPECT_FALSE(SavedGame::ApplyFirstRunDefaults());  // the player's choice is not reset
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 2);
}

TEST(ShellSavedGame, NewGameKeepsFinishedEpisodesLanguageFirstPlayAndBrightness) {
    testing_support::TestGame game;
    game.Boot();
    PlayerPrefs::SetInt("Episode1IsFinish", 1);
    PlayerPrefs::SetInt("Episode3IsFinish", 1);
    PlayerPrefs::SetInt("Language", 2);
    PlayerPrefs::SetInt("FirstPlay", 1);
    PlayerPrefs::SetFloat("LightIntensity", 0.35f);
    PlayerPrefs::SetInt("Sound", 2);
    // progress, remarks, hints, the place to continue, the rating flags and a framework key
    for (const char* key :
         {"Item1Picked", "Hands", "GratingLock", "T0", "T31", "HintUsed1", "NotFirstLaunch",
          "RateDontRemain", "LanguageHasBeenChanged", "CheatsEnabled"})
        PlayerPrefs::SetInt(key, 1);
    PlayerPrefs::SetString("SavedScene", "Hallway");

    SavedGame::ResetForNewGame();

    EXPECT_EQ(PlayerPrefs::GetInt("Episode1IsFinish"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Episode2IsFinish"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Episode3IsFinish"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Language"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstPlay"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("LightIntensity"), 0.35f);  // exactly, as a float
    EXPECT_EQ(PlayerPrefs::GetInt("LightIntensity"), 0);        // and not turned into an int
    EXPECT_EQ(PlayerPrefs::GetInt("Sound"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ContinuedButtons"), 1);
    for (const char* key :
         {"Item1Picked", "Hands", "GratingLock", "T0", "T31", "HintUsed1", "NotFirstLaunch",
          "RateDontRemain", "LanguageHasBeenChanged", "CheatsEnabled", "SavedScene"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

}  // namespace
