#pragma once
// Sound output through SDL2_mixer. Checklist of what it implements:
//   - device: the default one, 44.1 kHz stereo, opened by Open(); a machine without a sound
//     device (or without the SDL2_mixer library, which is loaded at run time: SdlMixer.h)
//     logs ONE line and Open returns nullptr (the caller keeps the silent headless backend),
//     it never fails the game;
//   - clips: decoded once per file (WAV, OGG) and cached; an unreadable file logs one line
//     naming it and plays nothing;
//   - music: a clip of kStreamSeconds or longer played at its own pitch is streamed from its
//     file (the mixer's music stream: nothing decoded up front, little memory), one at a time;
//     another long clip while one streams is decoded as a short one would be;
//   - voices: one mixer channel each (channels are added when all are busy); pitch other than
//     1 plays a resampled copy of the clip (cached per file and pitch);
//   - listener volume (Mix_MasterVolume) and global pause, with per-voice pauses kept.
// Positions are timed on the performance counter, as the mixer does not report them.
// Main thread only.

#include <SDL2/SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"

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

    // Clips at least this long (seconds) stream.
    static constexpr float kStreamSeconds = 15;

private:
    SdlAudioBackend(int frequency, Uint16 format, int channels);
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
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        Uint8* samples = nullptr;  // owned buffer of a resampled copy
    };
    Mix_Chunk* Load(const std::string& file, float pitch);
    double Seconds(const Mix_Chunk* chunk) const;
    double Now() const;
    void Hold(VoiceId id, Voice& v, bool hold);
    void ForgetFinished();
    VoiceId PlayStreamed(const AudioClip& clip, float volume, bool loop);
    void StopMusic();
    void ApplyMusicVolume();

    int _frequency;
    Uint16 _format;
    int _channels;
    std::map<std::string, Chunk> _chunks;  // "file" or "file@pitch"; null chunk: undecodable
    std::map<VoiceId, Voice> _voices;
    std::vector<VoiceId> _onChannel;  // voice last started per channel
    VoiceId _next = 1;
    bool _allPaused = false;
    Mix_Music* _music = nullptr;  // the streamed clip
    VoiceId _musicVoice = 0;
    float _musicVolume = 1;   // the streamed voice's own volume
    float _masterVolume = 1;  // the mixer's master volume leaves music alone
};

// The SDL mixer's backend opened when it is first needed rather than when it is installed, so
// that the window can open and draw its first frame before the sound library loads on a worker
// (PreloadMixer). Open runs on OpenNow, or on the first sound played once the library is
// there; a sound played while it loads waits (stopped, paused or turned down where it waits)
// and starts when the device opens. Until then the listener's volume and pause are only kept,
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
