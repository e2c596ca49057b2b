#pragma once
// The audio output that AudioSource talks to. One backend serves the process at a time (see
// AudioBackend): the SDL mixer when a window runs with a sound device, the headless simulation
// otherwise. A backend plays voices: one clip started once, identified by a VoiceId that is
// never reused, so a finished or stopped voice stays dead.
//
// Does not: own the sources, know about objects or scenes, or decode anything itself up front.
// Main thread only.

#include <cstdint>

namespace engine {

struct AudioClip;

// A playing clip; 0 means "no voice".
using VoiceId = uint64_t;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts clip at volume (0..1, before the listener volume); 0 when it cannot be played.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, float pitch) = 0;
    // Stops the voice; unknown and finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    // Changes the voice's own volume (0..1).
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Holds the voice where it is (true) or lets it go on (false).
    virtual void Pause(VoiceId voice, bool paused) = 0;
    // Holds or resumes every voice, new ones included; a voice held on its own stays held.
    virtual void PauseAll(bool paused) = 0;
    // Listener volume (0..1) over every voice.
    virtual void SetMasterVolume(float volume) = 0;
    // The voice has neither finished nor been stopped (a held voice is still playing).
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds played into the voice's clip (wraps for looping voices); 0 when unknown.
    virtual double Position(VoiceId voice) const = 0;
};

}  // namespace engine
