/*
 * Links the Slider on this object with the saved light intensity in both directions. Start moves
 * the stored value into the slider, and ChangeIntensity takes the slider's value to the live light
 * and back to the store.
 */
#include "game/shell/SetLightIntensity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/shell/GlobalLightController.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::shell {

void SetLightIntensity::Start() {
    auto* slider = GetComponent<engine::Slider>();
    if (!slider) {
        engine::Log::Error("SetLightIntensity on '" + gameObject().name() +
                           "': the object has no Slider");
        return;
    }
    slider->SetValue(engine::PlayerPrefs::GetFloat(SavedKeys::LightIntensity));
}

void SetLightIntensity::ChangeIntensity() {
    auto* slider = GetComponent<engine::Slider>();
    // Returns without a log line, since Start has already reported the missing slider.
    if (!slider) return;
    const float value = slider->value;
    // Without a live controller the value is still saved below.
    if (GlobalLightController* light = GlobalLightController::Instance())
        light->SetIntensity(value);
    engine::PlayerPrefs::SetFloat(SavedKeys::LightIntensity, value);
}

static const engine::Register<SetLightIntensity> kSetLightIntensity(
    "SetLightIntensity", [](engine::TypeBuilder<SetLightIntensity>& t) {
        t.Method("ChangeIntensity", &SetLightIntensity::ChangeIntensity);
    });

}  // namespace cellbreak::shell
