#pragma once
// Audio without a sound device: every voice is simulated on a clock (by default the engine's
// real time, which headless runs advance by simulated frames, so runs stay deterministic).
// A non-looping voice finishes when its clip's length has played (length / pitch of clock
// time); a clip of unknown length finishes at once unless it loops. Held voices do not
// advance.
//
// Every play is recorded (clip path, volume, loop) for tests and the script driver.
// Does not: produce or mix samples.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

class HeadlessAudioBackend : public IAudioBackend {
public:
    // One recorded start of a voice.
    struct PlayRecord {
        std::string path;  // the clip's resource path
        float volume = 1;  // the voice's own volume, before the listener volume
        bool loop = false;
    };
    using Clock = std::function<double()>;

    // clock returns seconds; empty means Time::realtimeAsDouble().
    explicit HeadlessAudioBackend(Clock clock = {});

    VoiceId Play(const AudioClip& clip, float volume, bool loop, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice, bool paused) override;
    void PauseAll(bool paused) override;
    void SetMasterVolume(float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;

    // Every start since construction (or ClearPlays), in order.
    const std::vector<PlayRecord>& plays() const { return _plays; }
    void ClearPlays() { _plays.clear(); }
    // The voice's current own volume (0 for unknown voices).
    float VolumeOf(VoiceId voice) const;
    // The listener volume last set.
    float masterVolume() const { return _master; }
    // Voices neither finished nor stopped.
    int liveVoiceCount() const;

private:
    struct Voice {
        std::string path;
        double length = 0;  // seconds of clip
        bool loop = false;
        float volume = 1;
        float pitch = 1;
        double played = 0;  // clip seconds played before runningSince
        double runningSince = 0;
        bool running = false;  // advancing (not held on its own, not under PauseAll)
        bool heldSelf = false;
        bool stopped = false;
    };
    double Now() const;
    double Played(const Voice& v) const;
    void Hold(Voice& v, bool hold);

    Clock _clock;
    std::map<VoiceId, Voice> _voices;
    std::vector<PlayRecord> _plays;
    VoiceId _next = 1;
    bool _allPaused = false;
    float _master = 1;
};

}  // namespace engine
