#pragma once
// LoadingScreenGlobalController: the loading screen that covers long jumps (menu to level
// select, level select to a chapter, a view back to the menu, the end of an episode).
//
// One controller is registered; it survives scene loads together with its screen. Callers
// call OpenLoadingScreen() and then request the next scene; the controller hides the screen by
// itself on the first frame in which another scene is active, or on the first frame after a
// load that failed (the scene loader has logged which scene; the player stays where they were).
// It also carries the picture of the inventory's selection marker, which the episode
// inventories take from it.
//
// Does not: load scenes itself, or hide when the "next" scene has the same name.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace cellbreak::shell {

class LoadingScreenGlobalController : public engine::Component {
public:
    // The loading screen object (set in the prefab).
    engine::Ref<engine::GameObject> loadingScreen;
    // The scene that was active when the screen opened; "" while idle.
    std::string sceneName;
    // The screen is up and waiting for the scene to change.
    bool startLoading = false;
    // Picture of the inventory's selection marker.
    std::shared_ptr<engine::Sprite> currentItemSpite;

    // The registered controller, or nullptr.
    static LoadingScreenGlobalController* instance();

    // Shows the screen and remembers the active scene; the caller then loads the next one.
    void OpenLoadingScreen();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Hides the screen and stops waiting.
    void CloseLoadingScreen();

    int _failedLoadsAtOpen = 0;  // the engine's failed-load count when the screen opened
};

}  // namespace cellbreak::shell
