#pragma once
// The listener: the global volume and pause of everything that plays. A scene may carry an
// AudioListener component (on its camera); the volume and pause are process-wide either way.
// Pausing holds every voice where it is, new ones included, and resuming lets them go on
// from there. Main thread only.
//
// Under the listener volume each source belongs to one of two groups, music and effects, each
// with a volume of its own (1 at start): a voice sounds at listener x group x source volume.

#include "engine/core/Component.h"

namespace engine {

// The group a source plays in (AudioSource::music chooses).
enum class AudioGroup { Effects, Music };

class AudioListener : public Component {
public:
    // Global listener volume, 0..1 (1 at start).
    static float volume();
    // Sets the global volume, clamped to 0..1, for playing and future voices.
    static void SetVolume(float volume);
    // A group's volume, 0..1 (1 at start).
    static float groupVolume(AudioGroup group);
    // Sets a group's volume, clamped to 0..1; playing sources follow from their next LateUpdate.
    static void SetGroupVolume(AudioGroup group, float volume);
    // Whether every source is held.
    static bool pause();
    // Holds (true) or resumes (false) every source where it was.
    static void SetPause(bool paused);
};

}  // namespace engine
