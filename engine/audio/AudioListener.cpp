/*
 * Holds the process-wide volumes and pause in one static, apart from any component. Listener
 * volume and pause are pushed to the backend at once; group volumes are only stored, because
 * AudioSource multiplies them into its voices' volumes.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Registry.h"

namespace engine {
namespace {

struct ListenerState {
    float volume = 1;
    float groups[2] = {1, 1};
    bool paused = false;
};

ListenerState& S() {
    static ListenerState s;
    return s;
}

}  // namespace

float AudioListener::volume() {
    return S().volume;
}

void AudioListener::SetVolume(float volume) {
    S().volume = std::clamp(volume, 0.0f, 1.0f);
    // The value is stored first because a backend created by this Get reads it back.
    AudioBackend::Get().SetMasterVolume(S().volume);
}

float AudioListener::groupVolume(AudioGroup group) {
    return S().groups[group == AudioGroup::Music ? 1 : 0];
}

void AudioListener::SetGroupVolume(AudioGroup group, float volume) {
    S().groups[group == AudioGroup::Music ? 1 : 0] = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioListener::pause() {
    return S().paused;
}

void AudioListener::SetPause(bool paused) {
    S().paused = paused;
    AudioBackend::Get().PauseAll(paused);
}

static const Register<AudioListener> kAudioListener("AudioListener");

}  // namespace engine
