/*
 * Keeps a single photo holder alive across scene loads through one file-wide reference. Awake
 * decides whether this copy is the holder, and Start and Update act only for the winner: one
 * equips the children, the other ends the holder outside the episode.
 */
#include "game/episodes/PhotosDontDestoryOnLoad.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "game/episodes/EP2InventoryController.h"
#include "game/episodes/PhotoHints.h"

namespace cellbreak::episodes {

namespace {
// Reads as empty once the holder is destroyed, so the next copy to wake can take its place.
engine::Ref<engine::GameObject> registered;
}  // namespace

engine::GameObject* PhotosDontDestoryOnLoad::photosGO() {
    return registered.Get();
}

void PhotosDontDestoryOnLoad::Awake() {
    // Registered when it wakes, so a view's copy is gone before anything looks for the photos.
    if (registered && registered.Get() != &gameObject()) {
        // _registered stays false on this path, so Start and Update do nothing should they still
        // run before the object goes.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    registered = &gameObject();
    _registered = true;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void PhotosDontDestoryOnLoad::Start() {
    if (!_registered) return;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& photo = child->gameObject();
        // Components are added only where missing, so a photo that already has them does not get a
        // second set.
        if (!photo.GetComponent<engine::BoxCollider>()) photo.AddComponent<engine::BoxCollider>();
        if (!photo.GetComponent<PhotoHints>()) photo.AddComponent<PhotoHints>();
    }
}

void PhotosDontDestoryOnLoad::Update() {
    if (!_registered) return;
    const auto& views = EP2InventoryController::EpisodeViews();
    const std::string& scene = engine::SceneManager::GetActiveSceneName();
    if (std::find(views.begin(), views.end(), scene) == views.end())
        engine::GameObject::Destroy(&gameObject());
}

static const engine::Register<PhotosDontDestoryOnLoad> kPhotosDontDestoryOnLoad(
    "PhotosDontDestoryOnLoad");

}  // namespace cellbreak::episodes
