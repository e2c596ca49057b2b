#pragma once
// AudioSource: plays clips for its object through the process's audio backend.
//
// Fields (settable from scenes as "AudioSource"): clip, volume (0..1), loop, playOnAwake,
// mute, pitch, music (the source plays in the music group, else in the effects group; the
// group's volume multiplies its own, see AudioListener). With playOnAwake the clip starts each time the source becomes enabled and
// active. Play restarts the clip; PlayOneShot layers another clip on top (not looped, not
// affecting time()). Stop, Pause and UnPause act on everything the source plays. Changes to
// volume and mute apply from the next LateUpdate. The source stops when its object is
// deactivated, the component disabled, or either is destroyed.
//
// A missing clip makes Play do nothing, with one log line per source naming its object.
// Does not: spatialise, stream, or keep playing once its object is gone.

#include <memory>
#include <vector>

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    // Playback speed factor (1 = as recorded); values <= 0 play at 1.
    float pitch = 1;
    // Plays in the music group (else in the effects group).
    bool music = false;

    ~AudioSource() override;

    // Starts clip from the beginning (stopping what the source was playing). No-op without a
    // clip or on an inactive source.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Holds everything this source plays; isPlaying() reads false until UnPause.
    void Pause();
    // Lets held sounds go on from where they were.
    void UnPause();
    // Plays another clip once at volume * volumeScale, over whatever the source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // The clip or a one-shot is sounding (not held by Pause, not finished).
    bool isPlaying() const;
    // Seconds played into clip (0 when it is not playing).
    float time() const;

    // Plays the clip when playOnAwake is set.
    void OnEnable() override;
    // Stops everything the source plays.
    void OnDisable() override;
    void OnDestroy() override;
    // Hands changed volume and mute to the playing voices.
    void LateUpdate() override;

private:
    struct PlayingVoice {
        VoiceId id = 0;
        float scale = 1;  // one-shot volume scale
    };
    float EffectiveVolume(float scale) const;
    bool Alive(VoiceId voice) const;
    void Prune();
    void ReportMissing();

    PlayingVoice _main;
    std::vector<PlayingVoice> _oneShots;
    uint64_t _generation = 0;
    float _appliedVolume = -1;
    bool _paused = false;
    bool _reportedMissing = false;
};

}  // namespace engine
