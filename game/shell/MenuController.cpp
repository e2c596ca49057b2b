/*
 * Runs the main menu around the saved preferences: the sound and language buttons write to
 * PlayerPrefs, and Update reads the values back to pick the button pictures and the volume, so
 * those handlers need not touch either. The logo and the string table are different: they change
 * only when ShowLanguage runs. New game and Continue both raise the loading screen first and
 * request the scene afterwards, because the screen closes once the active scene differs from the
 * one it saw when it opened.
 */
#include "game/shell/MenuController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/shell/LoadingScreenGlobalController.h"
#include "game/shell/MusicDD.h"
#include "game/shell/SavedGame.h"
#include "game/shell/SavedKeys.h"
#include "game/shell/ShellAds.h"
#include "localization/LanguageCodes.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizationManager.h"

namespace cellbreak::shell {

using engine::PlayerPrefs;
using localization::LanguageCodes;

namespace {

constexpr float kContinueDelay = 0.2f;

// Does nothing when the object is unset or has no image, so a scene may leave out a button. A null
// sprite is still assigned and replaces the current picture.
void SetPicture(const engine::Ref<engine::GameObject>& obj,
                const std::shared_ptr<engine::Sprite>& sprite) {
    if (!obj) return;
    if (auto* image = obj->GetComponent<engine::Image>()) image->sprite = sprite;
}

// A missing screen is only logged, so the callers go on to load their scene without a cover.
void OpenLoadingScreen() {
    if (auto* loading = LoadingScreenGlobalController::instance())
        loading->OpenLoadingScreen();
    else
        engine::Log::Error("MenuController: no loading screen is registered");
}

}  // namespace

// Refreshes what Update does not: the string table, the language manager and the logo. The logo
// choice is 1 for Sprite1, 2 for Sprite2 and anything else for Sprite3, so 3 (Korean) arrives
// there by the final branch.
void MenuController::ShowLanguage(int language) {
    // `language` is the saved one here: the table follows the store.
    if (auto* manager = localization::LocalizationManager::Instance())
        manager->ChangeLocalization();
    localization::LanguageManager::Instance().ChangeLanguage(LanguageCodes::CodeOf(language));
    SetPicture(Logo, language == 1 ? Sprite1 : language == 2 ? Sprite2 : Sprite3);
}

void MenuController::SetLanguage(int language) {
    // Must come before ShowLanguage: ChangeLocalization gets no argument, so with the old value
    // still stored the logo would change while the table stayed in the previous language.
    PlayerPrefs::SetInt(SavedKeys::Language, language);
    ShowLanguage(language);
    PlayerPrefs::SetInt(SavedKeys::LanguageHasBeenChanged, 1);
}

void MenuController::LanguageENG() {
    SetLanguage(LanguageCodes::English);
}
void MenuController::LanguageRU() {
    SetLanguage(LanguageCodes::Russian);
}
void MenuController::LanguageKR() {
    SetLanguage(LanguageCodes::Korean);
}

void MenuController::ApplyDeviceLanguage() {
    // English is written first as the fallback. FromSystemLanguage gives 0 for a language the game
    // does not support, which skips the second call and leaves English saved; on a Russian device
    // the 1 is replaced by 2 straight away.
    LanguageENG();
    if (int device = LanguageCodes::FromSystemLanguage(engine::Application::systemLanguage()))
        SetLanguage(device);
}

void MenuController::Start() {
    SavedGame::ApplyFirstRunDefaults();
    ApplyDeviceLanguage();
    const int language = PlayerPrefs::GetInt(SavedKeys::Language);
    // An empty prefix marks a number with no known language, for which nothing is shown.
    if (!LanguageCodes::PrefixOf(language).empty()) ShowLanguage(language);
    if (MusicDD* music = MusicDD::instance()) music->PlayFromStart(music->clip1);
    // Checked once per opening; Update changes the picture of Continue but not whether it is
    // visible.
    if (!PlayerPrefs::HasKey(SavedKeys::SavedScene)) {
        if (continueGo) continueGo->SetActive(false);
    }
}

void MenuController::Update() {
    // Runs before the two switches, so they already read the erased store in the same frame.
    if (engine::Application::isDevelopmentBuild() &&
        engine::Input::GetKeyDown(engine::KeyCode::Space))
        SavedGame::EraseEverything();

    // Values outside 1 to 3 keep the pictures from the last valid language or from the scene.
    switch (PlayerPrefs::GetInt(SavedKeys::Language)) {
        case 3:
            SetPicture(newGameGo, newGameKr);
            SetPicture(continueGo, continueKr);
            break;
        case 2:
            SetPicture(newGameGo, newGameRu);
            SetPicture(continueGo, continueRu);
            break;
        case 1:
            SetPicture(newGameGo, newGameEng);
            SetPicture(continueGo, continueEng);
            break;
        default:
            break;
    }
    // Here 1 is on and 2 is off; any other value leaves both the volume and the picture alone.
    switch (PlayerPrefs::GetInt(SavedKeys::Sound)) {
        case 2:
            engine::AudioListener::SetVolume(0);
            SetPicture(soundButton, soundOff);
            break;
        case 1:
            engine::AudioListener::SetVolume(1);
            SetPicture(soundButton, soundOn);
            break;
        default:
            break;
    }
}

void MenuController::SoundChange() {
    // Only 1 turns into 2. Every other value becomes 1, so an unset or odd setting ends up as
    // sound on after one press.
    PlayerPrefs::SetInt(SavedKeys::Sound, PlayerPrefs::GetInt(SavedKeys::Sound) == 1 ? 2 : 1);
}

void MenuController::NewGame() {
    // The reset comes before the load request, so the level select starts from the new state.
    SavedGame::ResetForNewGame();
    OpenLoadingScreen();
    ShellAds::ShowHideBanner(false);
    engine::SceneManager::LoadScene("LevelSelect");
}

void MenuController::Continued() {
    ShellAds::ShowHideBanner(false);
    // Checked again although Start hides the button, since the development erase can remove the
    // key while Continue is visible. Without this return the loading screen would open and wait
    // for a scene change nobody requested.
    if (!PlayerPrefs::HasKey(SavedKeys::SavedScene)) return;
    OpenLoadingScreen();
    ApplyDeviceLanguage();
    // The method is found by its text name, so this string has to match the one registered at the
    // end of the file.
    Invoke("StartLoadContinueScene", kContinueDelay);
}

void MenuController::StartLoadContinueScene() {
    ShellAds::ShowHideBanner(false);
    // The scene name is read when the delay ends, not when the button was pressed.
    engine::SceneManager::LoadScene(PlayerPrefs::GetString(SavedKeys::SavedScene));
}

void MenuController::ExitGame() {
    engine::Application::Quit();
}

void MenuController::AchievementMenu() {
    engine::Log::Info("dont forget");
}

// These strings are how scenes and Invoke reach the members; renaming one here breaks whatever
// refers to it by the old text.
static const engine::Register<MenuController> kMenuController(
    "MenuController", [](engine::TypeBuilder<MenuController>& t) {
        t.Field("Logo", &MenuController::Logo);
        t.Field("Sprite1", &MenuController::Sprite1);
        t.Field("Sprite2", &MenuController::Sprite2);
        t.Field("Sprite3", &MenuController::Sprite3);
        t.Field("newGameGo", &MenuController::newGameGo);
        t.Field("continueGo", &MenuController::continueGo);
        t.Field("newGameEng", &MenuController::newGameEng);
        t.Field("newGameRu", &MenuController::newGameRu);
        t.Field("newGameKr", &MenuController::newGameKr);
        t.Field("continueEng", &MenuController::continueEng);
        t.Field("continueRu", &MenuController::continueRu);
        t.Field("continueKr", &MenuController::continueKr);
        t.Field("soundButton", &MenuController::soundButton);
        t.Field("soundOn", &MenuController::soundOn);
        t.Field("soundOff", &MenuController::soundOff);
        t.Method("NewGame", &MenuController::NewGame);
        t.Method("Continued", &MenuController::Continued);
        t.Method("StartLoadContinueScene", &MenuController::StartLoadContinueScene);
        t.Method("LanguageENG", &MenuController::LanguageENG);
        t.Method("LanguageRU", &MenuController::LanguageRU);
        t.Method("LanguageKR", &MenuController::LanguageKR);
        t.Method("SoundChange", &MenuController::SoundChange);
        t.Method("ExitGame", &MenuController::ExitGame);
        t.Method("AchievementMenu", &MenuController::AchievementMenu);
    });

}  // namespace cellbreak::shell
