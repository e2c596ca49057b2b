#pragma once
// Sound output through our mixer on SDL's audio device (SdlMixer.h). Checklist of what it
// implements:
//   - device: the default one, 44.1 kHz (or its rate) stereo, opened by Open(); a machine
//     without a sound device logs ONE line and Open returns nullptr (the caller keeps the
//     silent headless backend), it never fails the game;
//   - clips: WAV files, decoded once per file and cached; an unreadable file (or one of
//     another kind) logs one line naming it and plays nothing;
//   - music: a clip of kStreamSeconds or longer played at its own pitch is streamed from its
//     file (nothing decoded up front, little memory), one at a time; another long clip while
//     one streams, or one of a kind the stream does not read, is decoded as a short one is;
//   - voices: one mixer channel each (channels are added when all are busy); pitch other than
//     1 plays a resampled copy of the clip (cached per file and pitch);
//   - listener volume (the mixer's master volume, and the music's scaled by it) and global
//     pause, with per-voice pauses kept.
// Positions are timed on the performance counter, as the mixer does not report them.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"
#include "engine/backend/sdl/SdlMixer.h"

namespace engine::sdl {

class SdlAudioBackend : public engine::IAudioBackend {
public:
    // Opens the sound device; nullptr (after one log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    // Halts every voice, frees the clips and closes the device.
    ~SdlAudioBackend() override;

    VoiceId Play(const AudioClip& clip, float volume, bool loop, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice, bool paused) override;
    void PauseAll(bool paused) override;
    void SetMasterVolume(float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;

    // The mixer channel a live voice plays on, or -1.
    int ChannelOf(VoiceId voice) const;
    // Seconds of the decoded clip in file, or a negative value when it cannot be decoded.
    double LengthOf(const std::string& file);
    // Whether the voice is the one streamed from its file.
    bool IsStreamed(VoiceId voice) const { return voice != 0 && voice == _musicVoice; }
    // The mixer it plays on (tests look at channels and volumes).
    const SoundMixer& mixer() const { return *_mix; }

    // Clips at least this long (seconds) stream.
    static constexpr float kStreamSeconds = 15;

private:
    explicit SdlAudioBackend(std::unique_ptr<SoundMixer> mixer);
    struct Voice {
        int channel = -1;
        double length = 0;  // seconds of the clip
        double rate = 1;    // clip seconds per second of playing (the pitch in effect)
        bool loop = false;
        bool heldSelf = false;
        bool running = true;
        double played = 0;
        double runningSince = 0;
    };
    SoundMixer::ChunkPtr Load(const std::string& file, float pitch);
    double Now() const;
    void Hold(VoiceId id, Voice& v, bool hold);
    void ForgetFinished();
    // The streamed voice, or 0 when the file cannot be streamed.
    VoiceId PlayStreamed(const AudioClip& clip, float volume, bool loop);
    void StopMusic();
    void ApplyMusicVolume();

    std::unique_ptr<SoundMixer> _mix;
    // "file" or "file@pitch"; null: undecodable
    std::map<std::string, SoundMixer::ChunkPtr> _chunks;
    std::map<VoiceId, Voice> _voices;
    std::vector<VoiceId> _onChannel;  // voice last started per channel
    VoiceId _next = 1;
    bool _allPaused = false;
    VoiceId _musicVoice = 0;  // the streamed clip's
    float _musicVolume = 1;   // the streamed voice's own volume
    float _masterVolume = 1;  // the mixer's master volume leaves music alone
};

// The SDL backend opened when it is first needed rather than when it is installed, so that the
// window can open and draw its first frame before the sound device opens (AllowSoundDevice).
// Open runs on OpenNow, or on the first sound played once the window allowed it; a sound
// played before that waits (stopped, paused or turned down where it waits) and starts when
// the device opens. Until then the listener's volume and pause are only kept,
// and applied when it opens.
// Where the device cannot be opened (Open logs its one line) the headless simulation plays
// instead, exactly as if no SDL backend had been installed. Main thread only.
class DeferredSdlAudioBackend : public engine::IAudioBackend {
public:
    DeferredSdlAudioBackend();
    ~DeferredSdlAudioBackend() override;

    // Opens the device now if no call has done so yet.
    void OpenNow();
    // Whether the device has been opened (false before, and after a failed open).
    bool opened() const { return _sdl != nullptr; }
    // The backend that plays once opened (nullptr before).
    const SdlAudioBackend* device() const { return _sdl.get(); }

    VoiceId Play(const AudioClip& clip, float volume, bool loop, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice, bool paused) override;
    void PauseAll(bool paused) override;
    void SetMasterVolume(float volume) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;

private:
    // The backend that plays, opening it on first use.
    engine::IAudioBackend& Target();

    // Sounds played before the device opened, by the voice handed out for them.
    struct Waiting {
        VoiceId voice;
        std::shared_ptr<const AudioClip> clip;
        float volume;
        bool loop;
        float pitch;
        bool paused;
    };
    static constexpr VoiceId kWaitingVoice = VoiceId(1) << 62;
    VoiceId Real(VoiceId voice) const;  // the target's voice for one handed out while waiting
    Waiting* FindWaiting(VoiceId voice);

    std::vector<Waiting> _waiting;
    std::map<VoiceId, VoiceId> _started;  // voices handed out while waiting, as they play now
    VoiceId _nextWaiting = 0;
    std::unique_ptr<SdlAudioBackend> _sdl;
    std::unique_ptr<engine::IAudioBackend> _fallback;  // the simulation, when the device failed
    engine::IAudioBackend* _target = nullptr;          // null until opened
    float _master = 1;
    bool _paused = false;
};

}  // namespace engine::sdl
