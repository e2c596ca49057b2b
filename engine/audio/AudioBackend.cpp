/*
 * Keeps the process's one backend in a static slot, filled on first use. Whichever path installs a
 * backend hands it the listener's volume and pause, which live outside the backend and so survive
 * a swap.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/HeadlessAudioBackend.h"

namespace engine {
namespace {

struct Slot {
    std::unique_ptr<IAudioBackend> backend;
    // Starts at 1 so that an AudioSource's initial 0 matches no backend.
    uint64_t generation = 1;
};

Slot& S() {
    static Slot s;
    return s;
}

}  // namespace

void AudioBackend::Set(std::unique_ptr<IAudioBackend> backend) {
    auto& s = S();
    s.backend = backend ? std::move(backend) : std::make_unique<HeadlessAudioBackend>();
    ++s.generation;
    s.backend->SetMasterVolume(AudioListener::volume());
    s.backend->PauseAll(AudioListener::pause());
}

IAudioBackend& AudioBackend::Get() {
    auto& s = S();
    if (!s.backend) {
        s.backend = std::make_unique<HeadlessAudioBackend>();
        s.backend->SetMasterVolume(AudioListener::volume());
        s.backend->PauseAll(AudioListener::pause());
    }
    return *s.backend;
}

HeadlessAudioBackend* AudioBackend::Headless() {
    return dynamic_cast<HeadlessAudioBackend*>(&Get());
}

uint64_t AudioBackend::generation() {
    return S().generation;
}

}  // namespace engine
