/*
 * Changes the saved state as a whole through PlayerPrefs. A new game is made by reading the values
 * to keep into locals, wiping the store and writing them back, so a key that should survive needs
 * both a read before the wipe and a write after it.
 */
#include "game/shell/SavedGame.h"

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::shell {

using engine::PlayerPrefs;

bool SavedGame::ApplyFirstRunDefaults() {
    if (PlayerPrefs::GetInt(SavedKeys::FirstPlay) != 0) return false;
    PlayerPrefs::SetInt(SavedKeys::Sound, 1);
    // Written last, so a run cut short before this line applies the defaults again.
    PlayerPrefs::SetInt(SavedKeys::FirstPlay, 1);
    return true;
}

void SavedGame::ResetForNewGame() {
    // An absent flag reads 0 and is written back as a stored 0, which integer readers cannot tell
    // apart.
    const int episode1 = PlayerPrefs::GetInt(SavedKeys::Episode1IsFinish);
    const int episode2 = PlayerPrefs::GetInt(SavedKeys::Episode2IsFinish);
    const int episode3 = PlayerPrefs::GetInt(SavedKeys::Episode3IsFinish);
    const int language = PlayerPrefs::GetInt(SavedKeys::Language);
    const int firstPlay = PlayerPrefs::GetInt(SavedKeys::FirstPlay);
    const float light = PlayerPrefs::GetFloat(SavedKeys::LightIntensity);

    PlayerPrefs::DeleteAll();

    PlayerPrefs::SetFloat(SavedKeys::LightIntensity, light);
    PlayerPrefs::SetInt(SavedKeys::Episode1IsFinish, episode1);
    PlayerPrefs::SetInt(SavedKeys::Episode2IsFinish, episode2);
    PlayerPrefs::SetInt(SavedKeys::Episode3IsFinish, episode3);
    PlayerPrefs::SetInt(SavedKeys::Language, language);
    PlayerPrefs::SetInt(SavedKeys::FirstPlay, firstPlay);
    // Not carried over: a player who had sound off (2) starts the new game with it on.
    PlayerPrefs::SetInt(SavedKeys::Sound, 1);
    PlayerPrefs::SetInt(SavedKeys::ContinuedButtons, 1);
}

void SavedGame::EraseEverything() {
    PlayerPrefs::DeleteAll();
    engine::Log::Info("Development shortcut: the saved state is erased");
}

}  // namespace cellbreak::shell
