/*
 * Keeps one light controller alive across scenes and sets its SceneLight from a saved value plus a
 * fixed base. The first controller to start claims the registration; others destroy themselves
 * before touching the light.
 */
#include "game/shell/GlobalLightController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"
#include "game/shell/SceneLight.h"

namespace cellbreak::shell {

namespace {
engine::Ref<GlobalLightController> registered;
constexpr float kBaseIntensity = 0.8f;
}  // namespace

GlobalLightController* GlobalLightController::Instance() {
    return registered.Get();
}

SceneLight* GlobalLightController::light() const {
    return GetComponent<SceneLight>();
}

void GlobalLightController::Start() {
    if (registered && registered.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    registered = this;
    // With nothing saved GetFloat gives 0, so the light shines at the base 0.8; a saved 0.5 gives
    // 1.3.
    SetIntensity(engine::PlayerPrefs::GetFloat(SavedKeys::LightIntensity));
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void GlobalLightController::SetIntensity(float value) {
    SceneLight* l = light();
    if (!l) {
        engine::Log::Error("GlobalLightController on '" + gameObject().name() +
                           "': the object has no SceneLight");
        return;
    }
    // Computed from value alone, not from the current intensity, so repeated calls do not add up.
    l->intensity = value + kBaseIntensity;
}

static const engine::Register<GlobalLightController> kGlobalLightController(
    "GlobalLightController");

}  // namespace cellbreak::shell
