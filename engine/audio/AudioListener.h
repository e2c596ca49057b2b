#pragma once
// The listener: the global volume and pause of everything that plays. A scene may carry an
// AudioListener component (on its camera); the volume and pause are process-wide either way.
// Pausing holds every voice where it is, new ones included, and resuming lets them go on
// from there. Main thread only.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Global listener volume, 0..1 (1 at start).
    static float volume();
    // Sets the global volume, clamped to 0..1, for playing and future voices.
    static void SetVolume(float volume);
    // Whether every source is held.
    static bool pause();
    // Holds (true) or resumes (false) every source where it was.
    static void SetPause(bool paused);
};

}  // namespace engine
