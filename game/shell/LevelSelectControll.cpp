/*
 * Drives the chapter selection from saved values. Start finds the scene's objects by name and
 * settles the language; after that Update reads the saved keys each frame and shows or hides the
 * objects to match. The language and sound handlers therefore only write keys, and the picture
 * follows on the next Update. The chapter handlers cover the screen and load a scene.
 */
#include "game/shell/LevelSelectControll.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/shell/LoadingScreenGlobalController.h"
#include "game/shell/SavedKeys.h"
#include "localization/LanguageCodes.h"
#include "localization/LocalizationManager.h"

namespace cellbreak::shell {

using engine::PlayerPrefs;
using localization::LanguageCodes;

namespace {

constexpr float kUnlockDelay = 0.4f;

// Tries the active objects first, then the inactive ones, since many of these objects may start
// hidden. A miss is logged and returns null, which Show later skips.
engine::GameObject* FindByName(const char* name) {
    if (engine::GameObject* obj = engine::GameObject::Find(name)) return obj;
    if (engine::GameObject* obj = engine::GameObject::FindIncludingInactive(name)) return obj;
    engine::Log::Error(std::string("LevelSelectControll: no object named '") + name + "'");
    return nullptr;
}

void Show(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace

void LevelSelectControll::Start() {
    // The references are taken once and kept, because Update hides many of these objects and works
    // on them again when the saved values change.
    Chapter1Eng = FindByName("Chapter1Eng");
    Chapter2EngOpen = FindByName("Chapter2EngOpen");
    Chapter2EngClose = FindByName("Chapter2EngClose");
    Chapter3EngOpen = FindByName("Chapter3EngOpen");
    Chapter3EngClose = FindByName("Chapter3EngClose");
    Chapter1Rus = FindByName("Chapter1Rus");
    Chapter2RusOpen = FindByName("Chapter2RusOpen");
    Chapter2RusClose = FindByName("Chapter2RusClose");
    Chapter3RusOpen = FindByName("Chapter3RusOpen");
    Chapter3RusClose = FindByName("Chapter3RusClose");
    Ep1Finish = FindByName("Ep1Finish");
    Ep2Finish = FindByName("Ep2Finish");
    Ep3Finish = FindByName("Ep3Finish");
    SoundOn = FindByName("SoundOn");
    SoundOff = FindByName("SoundOff");

    // A result of 0 means the device's language is not one of the game's; the saved language then
    // stands.
    if (int device = LanguageCodes::FromSystemLanguage(engine::Application::systemLanguage()))
        SetLanguage(device);
    const int language = PlayerPrefs::GetInt(SavedKeys::Language);
    // Loads the table for a language saved earlier, which matters when the device's language gave
    // none. A saved value without a prefix loads nothing.
    if (!LanguageCodes::PrefixOf(language).empty()) LoadTable();
    PlayerPrefs::SetString(SavedKeys::SavedScene, engine::SceneManager::GetActiveSceneName());
    // Called by name after 0.4 s, so UnlockLevelButtons has to stay registered under this name.
    Invoke("UnlockLevelButtons", kUnlockDelay);
}

// Polls the saved keys instead of waiting for events, so a change made by any code that writes
// them shows up here without a call.
void LevelSelectControll::Update() {
    const int language = PlayerPrefs::GetInt(SavedKeys::Language);
    const bool episode1 = PlayerPrefs::GetInt(SavedKeys::Episode1IsFinish) == 1;
    const bool episode2 = PlayerPrefs::GetInt(SavedKeys::Episode2IsFinish) == 1;
    if (language == 1 || language == 2 || language == 3) {
        // Korean (3) shares the English objects; only Russian (2) has its own set. With language
        // 3, episode 1 finished and episode 2 not, Chapter1Eng, Chapter2EngOpen and
        // Chapter3EngClose show, and the other chapter objects are hidden.
        const bool english = language != 2;
        Show(Chapter1Eng, english);
        Show(Chapter2EngOpen, english && episode1);
        Show(Chapter2EngClose, english && !episode1);
        // Each chapter depends only on the episode just before it: chapter 3 opens on episode 2
        // alone, whatever episode 1 says.
        Show(Chapter3EngOpen, english && episode2);
        Show(Chapter3EngClose, english && !episode2);
        Show(Chapter1Rus, !english);
        Show(Chapter2RusOpen, !english && episode1);
        Show(Chapter2RusClose, !english && !episode1);
        Show(Chapter3RusOpen, !english && episode2);
        Show(Chapter3RusClose, !english && !episode2);
    }
    // Pairs each key with the address of its reference, so the loop works on the members
    // themselves and not on copies.
    const std::pair<const char*, engine::Ref<engine::GameObject>*> badges[] = {
        {SavedKeys::Episode1IsFinish, &Ep1Finish},
        {SavedKeys::Episode2IsFinish, &Ep2Finish},
        {SavedKeys::Episode3IsFinish, &Ep3Finish},
    };
    for (const auto& [key, badge] : badges) {
        // Only 0 and 1 change a badge; with any other value it keeps its present state.
        const int finished = PlayerPrefs::GetInt(key);
        if (finished == 0)
            Show(*badge, false);
        else if (finished == 1)
            Show(*badge, true);
    }
    // The scene leaves the look of the sound buttons to us: the one that applies shows.
    const int sound = PlayerPrefs::GetInt(SavedKeys::Sound);
    // With a sound value other than 1 or 2 both buttons stay as the scene has them.
    if (sound == 1 || sound == 2) {
        Show(SoundOn, sound == 1);
        Show(SoundOff, sound == 2);
    }
}

void LevelSelectControll::SetLanguage(int language) {
    // Saved before LoadTable, because ChangeLocalization is given no language and the tables
    // follow the saved choice.
    PlayerPrefs::SetInt(SavedKeys::Language, language);
    LoadTable();
    PlayerPrefs::SetInt(SavedKeys::LanguageHasBeenChanged, 1);
}

void LevelSelectControll::LanguageENG() {
    SetLanguage(LanguageCodes::English);
}
void LevelSelectControll::LanguageRU() {
    SetLanguage(LanguageCodes::Russian);
}
void LevelSelectControll::LanguageKR() {
    SetLanguage(LanguageCodes::Korean);
}

// Does nothing when no localization manager is live; the saved language is kept all the same.
void LevelSelectControll::LoadTable() {
    if (auto* manager = localization::LocalizationManager::Instance())
        manager->ChangeLocalization();
}

// A missing loading screen is only logged, so the scene load that follows in LoadChapter still
// goes ahead, uncovered.
void LevelSelectControll::ShowLoadingScreen() {
    if (auto* loading = LoadingScreenGlobalController::instance())
        loading->OpenLoadingScreen();
    else
        engine::Log::Error("LevelSelectControll: no loading screen is registered");
}

// Does not look at the player's progress: which chapters can be entered depends on the open and
// closed objects Update shows.
void LevelSelectControll::LoadChapter(const char* scene) {
    ShowLoadingScreen();
    loadLevelName = scene;
    engine::SceneManager::LoadScene(scene);
}

void LevelSelectControll::LoadChapter1() {
    // Chapter 1 starts with the opening comics, which load the first game scene themselves when
    // they end.
    LoadChapter("ComicsScene");
}
void LevelSelectControll::LoadChapter2() {
    LoadChapter("ToiletVent");
}
void LevelSelectControll::LoadChapter3() {
    LoadChapter("Start1");
}

void LevelSelectControll::BackToMenu() {
    engine::SceneManager::LoadScene("MenuStart");
}

// Named after the state the button shows, not the one it sets: pressing it while sound is on (1)
// saves 2, and the next Update shows SoundOff instead.
void LevelSelectControll::SoundON() {
    if (PlayerPrefs::GetInt(SavedKeys::Sound) == 1) PlayerPrefs::SetInt(SavedKeys::Sound, 2);
}

// The reverse of SoundON: 2 becomes 1. Any other value is left alone, so neither handler gives an
// unset key its first value.
void LevelSelectControll::SoundOFF() {
    if (PlayerPrefs::GetInt(SavedKeys::Sound) == 2) PlayerPrefs::SetInt(SavedKeys::Sound, 1);
}

void LevelSelectControll::ExitGame() {
    engine::Application::Quit();
}

void LevelSelectControll::AchievementMenu() {
    engine::Log::Info("dont forget");
}

void LevelSelectControll::UnlockLevelButtons() {
    // Goes through the addresses of the six button references and skips those not set. It covers
    // both language sets at once, so a later switch between them needs no second unlock.
    for (auto* button : {&firstLevelOpenRU, &secondLevelOpenRU, &thirdLevelOpenRU,
                         &firstLevelOpenEN, &secondLevelOpenEN, &thirdLevelOpenEN})
        if (*button) (*button)->interactable = true;
}

// The names given here are the ones used from outside the class and by Invoke, so renaming a
// method in C++ alone keeps them working, while changing a string breaks whatever refers to it.
static const engine::Register<LevelSelectControll> kLevelSelectControll(
    "LevelSelectControll", [](engine::TypeBuilder<LevelSelectControll>& t) {
        t.Field("firstLevelOpenRU", &LevelSelectControll::firstLevelOpenRU);
        t.Field("secondLevelOpenRU", &LevelSelectControll::secondLevelOpenRU);
        t.Field("thirdLevelOpenRU", &LevelSelectControll::thirdLevelOpenRU);
        t.Field("firstLevelOpenEN", &LevelSelectControll::firstLevelOpenEN);
        t.Field("secondLevelOpenEN", &LevelSelectControll::secondLevelOpenEN);
        t.Field("thirdLevelOpenEN", &LevelSelectControll::thirdLevelOpenEN);
        t.Field("loadLevelName", &LevelSelectControll::loadLevelName);
        t.Method("LoadChapter1", &LevelSelectControll::LoadChapter1);
        t.Method("LoadChapter2", &LevelSelectControll::LoadChapter2);
        t.Method("LoadChapter3", &LevelSelectControll::LoadChapter3);
        t.Method("BackToMenu", &LevelSelectControll::BackToMenu);
        t.Method("LanguageENG", &LevelSelectControll::LanguageENG);
        t.Method("LanguageRU", &LevelSelectControll::LanguageRU);
        t.Method("LanguageKR", &LevelSelectControll::LanguageKR);
        t.Method("SoundON", &LevelSelectControll::SoundON);
        t.Method("SoundOFF", &LevelSelectControll::SoundOFF);
        t.Method("ExitGame", &LevelSelectControll::ExitGame);
        t.Method("AchievementMenu", &LevelSelectControll::AchievementMenu);
        t.Method("ShowLoadingScreen", &LevelSelectControll::ShowLoadingScreen);
        t.Method("UnlockLevelButtons", &LevelSelectControll::UnlockLevelButtons);
    });

}  // namespace cellbreak::shell
