/*
 * Gives room controllers a shared object lookup and two small view steps. Find returns null for a
 * missing name after logging it, and remembers what it has logged so that lookups repeated each
 * frame do not flood the log.
 */
#include "game/rooms/ViewObjects.h"

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/LoadingScreenGlobalController.h"

namespace cellbreak::rooms {

engine::GameObject* ViewObjects::Find(std::string_view who, std::string_view name) {
    if (engine::GameObject* obj = engine::GameObject::FindInScenesIncludingInactive(name))
        return obj;
    // Controllers look some objects up every frame: one line per visit of a view and name.
    static std::string reportedView;
    // Holds the names already logged for reportedView; both outlive a single call because they are
    // static.
    static std::set<std::string, std::less<>> reported;
    const std::string& view = engine::SceneManager::GetActiveSceneName();
    if (view != reportedView) {
        reportedView = view;
        reported.clear();
    }
    // insert gives true only for a name not yet in the set, so a second failed lookup of "Lamp"
    // logs nothing.
    if (reported.insert(std::string(name)).second) {
        const std::string where = who.empty() ? "View \"" : std::string(who) + ": view \"";
        engine::Log::Error(where + view + "\" has no object \"" + std::string(name) + "\"");
    }
    return nullptr;
}

engine::GameObject* Required(const char* name) {
    return ViewObjects::Find("", name);
}

void ApplyOpenPicture(engine::GameObject* background1, engine::GameObject* background2, int value) {
    if (value != 0 && value != 1) return;
    if (background1) background1->SetActive(value == 0);
    if (background2) background2->SetActive(true);
}

// The finished key is stored before the scene change starts. Without a loading screen instance the
// level select still loads.
void LeaveToLevelSelect(const char* finishedKey) {
    engine::PlayerPrefs::SetInt(finishedKey, 1);
    if (auto* loading = shell::LoadingScreenGlobalController::instance())
        loading->OpenLoadingScreen();
    engine::SceneManager::LoadScene("LevelSelect");
}

}  // namespace cellbreak::rooms
