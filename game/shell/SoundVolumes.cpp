/*
 * Carries two volumes between the preferences document, the listener's group volumes and the
 * sliders. The group volumes are the working copy: Load fills them from the document, Start shows
 * one of them on its slider, ChangeVolume sets one, and Save reads both back from the listener,
 * not from the sliders. Load has to run before a slider's Start, or the slider shows the volume
 * that was in force before loading.
 */
#include "game/shell/SoundVolumes.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "game/shell/PlayerPreferences.h"

namespace cellbreak::shell {

namespace {

constexpr const char* kMusic = "musicVolume";
constexpr const char* kEffects = "effectsVolume";

engine::AudioGroup GroupOf(bool music) {
    return music ? engine::AudioGroup::Music : engine::AudioGroup::Effects;
}

// A volume from the document: a number in 0..1, else the current value.
float Read(const nlohmann::json& doc, const char* key, float current) {
    // Each key is judged on its own, so a bad entry leaves the other volume unaffected. A number
    // out of range is refused, not clamped: 1.5 gives current, not 1.
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number()) return current;
    const float v = it->get<float>();
    return v >= 0 && v <= 1 ? v : current;
}

}  // namespace

std::string SoundVolumes::FilePath() {
    return PlayerPreferences::FilePath();
}

void SoundVolumes::Load() {
    nlohmann::json doc;
    if (!PlayerPreferences::Read(doc)) {
        engine::Log::Error("SoundVolumes: " + FilePath() +
                           " is not a preferences document; volumes stay at 1");
        return;
    }
    for (bool music : {true, false}) {
        const engine::AudioGroup group = GroupOf(music);
        engine::AudioListener::SetGroupVolume(
            group, Read(doc, music ? kMusic : kEffects, engine::AudioListener::groupVolume(group)));
    }
}

bool SoundVolumes::Save() {
    return PlayerPreferences::Merge(
        {{kMusic, engine::AudioListener::groupVolume(engine::AudioGroup::Music)},
         {kEffects, engine::AudioListener::groupVolume(engine::AudioGroup::Effects)}});
}

void SoundVolumes::Start() {
    auto* slider = GetComponent<engine::Slider>();
    if (!slider) {
        engine::Log::Error("SoundVolumes on '" + gameObject().name() +
                           "': the object has no Slider");
        return;
    }
    // Set without notification, so that showing the current volume does not come back through
    // ChangeVolume as if the player had moved the slider.
    slider->SetValueWithoutNotify(engine::AudioListener::groupVolume(GroupOf(music)));
}

void SoundVolumes::ChangeVolume() {
    auto* slider = GetComponent<engine::Slider>();
    if (!slider) return;
    const engine::AudioGroup group = GroupOf(music);
    // An event that carries the volume already in force ends here, which spares a write of the
    // document.
    if (engine::AudioListener::groupVolume(group) == slider->value) return;
    engine::AudioListener::SetGroupVolume(group, slider->value);
    Save();
}

static const engine::Register<SoundVolumes> kSoundVolumes(
    "SoundVolumes", [](engine::TypeBuilder<SoundVolumes>& t) {
        t.Field("music", &SoundVolumes::music);
        t.Method("ChangeVolume", &SoundVolumes::ChangeVolume);
    });

}  // namespace cellbreak::shell
