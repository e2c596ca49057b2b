#include "game/rooms/ViewObjects.h"

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace cellbreak::rooms {

engine::GameObject* ViewObjects::Find(std::string_view who, std::string_view name) {
    if (engine::GameObject* obj = engine::GameObject::FindInScenesIncludingInactive(name))
        return obj;
    // Controllers look some objects up every frame: one line per visit of a view and name.
    static std::string reportedView;
    static std::set<std::string, std::less<>> reported;
    const std::string& view = engine::SceneManager::GetActiveSceneName();
    if (view != reportedView) {
        reportedView = view;
        reported.clear();
    }
    if (reported.insert(std::string(name)).second)
        engine::Log::Error(std::string(who) + ": view \"" + view + "\" has no object \"" +
                           std::string(name) + "\"");
    return nullptr;
}

}  // namespace cellbreak::rooms
