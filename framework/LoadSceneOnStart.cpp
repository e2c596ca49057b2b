/*
 * Moves on from the current scene to the one in sceneName, preloading it on waking and requesting
 * the load on starting.
 */
#include "framework/LoadSceneOnStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"

namespace VantaSubmodules::VantaCommon::Framework {

static const engine::Register<LoadSceneOnStart> kLoadSceneOnStart("LoadSceneOnStart", [](auto& t) {
    t.Field("sceneName", &LoadSceneOnStart::sceneName);
});

void LoadSceneOnStart::Awake() {
    // An empty name is passed over silently here because Start logs the error, so it appears once.
    if (!sceneName.empty()) engine::Resources::PreloadScene(sceneName, true);
}

void LoadSceneOnStart::Start() {
    if (sceneName.empty()) {
        engine::Log::Error("LoadSceneOnStart on '" + gameObject().name() +
                           "': no sceneName is set");
        return;
    }
    engine::SceneManager::LoadScene(sceneName);
}

}  // namespace VantaSubmodules::VantaCommon::Framework
