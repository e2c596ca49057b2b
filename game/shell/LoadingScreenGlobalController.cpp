#include "game/shell/LoadingScreenGlobalController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace cellbreak::shell {

namespace {
engine::Ref<LoadingScreenGlobalController> registered;
}

LoadingScreenGlobalController* LoadingScreenGlobalController::instance() {
    return registered.Get();
}

void LoadingScreenGlobalController::Awake() {
    if (!registered) {
        registered = this;
        return;
    }
    // A later copy (the prefab sits in every scene that may start the game) removes itself
    // with its own screen, so exactly one screen survives.
    if (registered.Get() != this) engine::GameObject::Destroy(&gameObject());
}

void LoadingScreenGlobalController::Start() {
    if (registered.Get() != this) return;
    if (auto* screen = loadingScreen.Get()) engine::GameObject::DontDestroyOnLoad(screen);
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void LoadingScreenGlobalController::OpenLoadingScreen() {
    sceneName = engine::SceneManager::GetActiveSceneName();
    startLoading = true;
    _failedLoadsAtOpen = engine::Engine::Get().failedLoadCount();
    if (auto* screen = loadingScreen.Get())
        screen->SetActive(true);
    else
        engine::Log::Error(
            "LoadingScreenGlobalController: 'loadingScreen' is not set; nothing to show");
}

void LoadingScreenGlobalController::Update() {
    if (!startLoading) return;
    // A load that failed after the screen opened means the awaited scene is not coming (the
    // last request wins, so it was this one): never leave the player under the screen.
    const bool failed = engine::Engine::Get().failedLoadCount() != _failedLoadsAtOpen;
    if (!failed && engine::SceneManager::GetActiveSceneName() == sceneName) return;
    CloseLoadingScreen();
}

void LoadingScreenGlobalController::CloseLoadingScreen() {
    if (auto* screen = loadingScreen.Get()) screen->SetActive(false);
    startLoading = false;
    sceneName.clear();
}

static const engine::Register<LoadingScreenGlobalController> kLoadingScreenGlobalController(
    "LoadingScreenGlobalController", [](engine::TypeBuilder<LoadingScreenGlobalController>& t) {
        t.Field("loadingScreen", &LoadingScreenGlobalController::loadingScreen);
        t.Field("currentItemSpite", &LoadingScreenGlobalController::currentItemSpite);
        t.Method("OpenLoadingScreen", &LoadingScreenGlobalController::OpenLoadingScreen);
    });

}  // namespace cellbreak::shell
