/*
 * Keeps one music object alive across scenes and plays a given clip on its audio source. Awake
 * settles which copy stays, and PlayFromStart then works through the source that Awake stored, so
 * it must not be called earlier.
 */
#include "game/shell/MusicDD.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace cellbreak::shell {

namespace {
engine::Ref<MusicDD> _instance;
}

MusicDD* MusicDD::instance() {
    return _instance.Get();
}

void MusicDD::Awake() {
    MenuSource = GetComponent<engine::AudioSource>();
    // The first copy to wake wins; a later one destroys its whole object, leaving the current
    // track playing.
    if (_instance && _instance.Get() != this) {
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    _instance = this;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
}

void MusicDD::PlayFromStart(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = MenuSource.Get();
    if (!source) {
        engine::Log::Error("MusicDD on '" + gameObject().name() +
                           "': the object has no AudioSource");
        return;
    }
    // The clip is set before Play so that the new track is the one started; passing the current
    // clip restarts it.
    source->clip = clip;
    source->Play();
}

static const engine::Register<MusicDD> kMusicDD("MusicDD", [](engine::TypeBuilder<MusicDD>& t) {
    t.Field("clip1", &MusicDD::clip1);
    t.Field("clip2", &MusicDD::clip2);
    t.Field("clip3", &MusicDD::clip3);
});

}  // namespace cellbreak::shell
