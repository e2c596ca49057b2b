#include "game/rooms/ViewObjects.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/LoadingScreenGlobalController.h"

namespace cellbreak::rooms {

engine::GameObject* Required(const char* name) {
    engine::GameObject* obj = engine::GameObject::FindIncludingInactive(name);
    if (!obj)
        engine::Log::Error("View \"" + engine::SceneManager::GetActiveSceneName() +
                           "\" has no object \"" + name + "\"");
    return obj;
}

void ApplyOpenPicture(engine::GameObject* background1, engine::GameObject* background2, int value) {
    if (value != 0 && value != 1) return;
    if (background1) background1->SetActive(value == 0);
    if (background2) background2->SetActive(true);
}

void LeaveToLevelSelect(const char* finishedKey) {
    engine::PlayerPrefs::SetInt(finishedKey, 1);
    if (auto* loading = shell::LoadingScreenGlobalController::instance())
        loading->OpenLoadingScreen();
    engine::SceneManager::LoadScene("LevelSelect");
}

}  // namespace cellbreak::rooms
