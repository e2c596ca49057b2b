#include "game/shell/LoadingTextTranslate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/shell/LevelSelectControll.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::shell {

namespace {
constexpr const char* kLevelSelect = "LevelSelect";
}

void LoadingTextTranslate::Start() {
    ReadChosenChapter();
}

void LoadingTextTranslate::ReadChosenChapter() {
    if (engine::SceneManager::GetActiveSceneName() != kLevelSelect) return;
    if (auto* holder = engine::GameObject::Find("LevelSelectController"))
        if (auto* levelSelect = holder->GetComponent<LevelSelectControll>())
            sceneToLoadName = levelSelect->loadLevelName;
}

void LoadingTextTranslate::Update() {
    const int language = engine::PlayerPrefs::GetInt(SavedKeys::Language);
    if (languageNumber == language) return;
    if (auto* text = GetComponent<engine::Text>()) {
        if (language == 1)
            text->text = "Loading...";
        else if (language == 2)
            text->text = "Загрузка...";
        else if (language == 3)
            text->text = "로딩...";
    }
    if (engine::SceneManager::GetActiveSceneName() == kLevelSelect) {
        languageNumber = language;
        // The chapter chosen now, not the one chosen when the text started: after a chapter
        // whose view could not be loaded, repeating that one would cancel the next choice.
        ReadChosenChapter();
        // The loading screen can wake here before any chapter was chosen (New game brings
        // it up over the level select); there is nothing to repeat then.
        if (!sceneToLoadName.empty()) engine::SceneManager::LoadScene(sceneToLoadName);
    }
}

static const engine::Register<LoadingTextTranslate> kLoadingTextTranslate(
    "LoadingTextTranslate", [](engine::TypeBuilder<LoadingTextTranslate>& t) {
        t.Field("languageNumber", &LoadingTextTranslate::languageNumber);
        t.Field("sceneToLoadName", &LoadingTextTranslate::sceneToLoadName);
    });

}  // namespace cellbreak::shell
