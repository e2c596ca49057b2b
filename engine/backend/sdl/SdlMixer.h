#pragma once
// Sound mixing of our own on an SDL audio device. The game's sounds are WAV files: a mixer
// library would bring a dozen codec and synthesizer libraries (4 to 5 MB resident) for them.
// Checklist:
//   - chunks: a WAV file of any kind SDL_LoadWAV reads (PCM 8, 16 or 32-bit, float, ADPCM,
//     a-law, mu-law), decoded whole and converted to the device's format; another kind of file
//     fails with SDL's reason;
//   - channels: one chunk each, at a volume (0..kMaxVolume), once or looping, paused or not; a
//     paused channel still counts as playing; Play takes a free channel or adds one;
//   - music: one PCM or float WAV streamed from its file a block at a time and converted as it
//     goes (a few kilobytes held, read on the audio thread), once or looping, at its own
//     volume: the master volume leaves it alone;
//   - master volume over the channels;
//   - mixing: the voices' signed 16-bit samples scaled and summed, clamped to 16 bits.
// The callback runs on SDL's audio thread; every call here takes the device's lock. A chunk
// ends on that thread without being freed there: its channel keeps it until it is reused.
//
//   std::string why;
//   std::unique_ptr<SoundMixer> mixer = SoundMixer::Open(44100, why);   // nullptr: why says it
//   SoundMixer::ChunkPtr click = mixer->Load(file, why);
//   int channel = mixer->Play(click, /*loop*/ false, SoundMixer::kMaxVolume, /*paused*/ false);
//
// AllowSoundDevice is the window's word that its first frame is on screen: until then sounds
// wait for the device (DeferredSdlAudioBackend) rather than hold the first frame while it opens.

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::sdl {

class SoundMixer {
public:
    static constexpr int kMaxVolume = 128;
    struct Chunk {
        std::vector<Sint16> samples;  // interleaved frames in the device's format
    };
    using ChunkPtr = std::shared_ptr<const Chunk>;

    // Starts SDL's audio and opens the default device at frequency (or the rate it offers),
    // 16-bit stereo; nullptr with error set when there is none. Not running: the device stays
    // paused and never calls the mixer (tests then mix by hand: Render).
    static std::unique_ptr<SoundMixer> Open(int frequency, std::string& error, bool running = true);
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    int frequency() const { return _frequency; }
    // The chunk of file decoded whole; nullptr with error set when it cannot be.
    ChunkPtr Load(const std::string& file, std::string& error) const;
    // A copy played pitch times faster (and higher); nullptr when it cannot be made.
    ChunkPtr Resampled(const Chunk& chunk, float pitch) const;
    double Seconds(const Chunk& chunk) const;

    // The channel now playing chunk (-1 for no chunk).
    int Play(ChunkPtr chunk, bool loop, int volume, bool paused);
    void Halt(int channel);  // -1: every channel
    void SetVolume(int channel, int volume);
    void Pause(int channel, bool paused);
    bool Playing(int channel) const;
    bool Paused(int channel) const;
    void SetMasterVolume(int volume);
    int masterVolume() const;

    // Streams file (a PCM or float WAV); false with error set when it cannot.
    bool PlayMusic(const std::string& file, bool loop, int volume, bool paused, std::string& error);
    void HaltMusic();
    void SetMusicVolume(int volume);
    int musicVolume() const;
    void PauseMusic(bool paused);
    bool PlayingMusic() const;
    bool PausedMusic() const;

    // Mixes the next frames (stereo) into out, as the device's callback does.
    void Render(Sint16* out, int frames);

private:
    SoundMixer() = default;
    static void Callback(void* self, Uint8* out, int bytes);
    void Mix(Sint16* out, int frames);
    void MixMusic(int frames);
    void CloseMusicLocked();

    struct Channel {
        ChunkPtr chunk;
        size_t at = 0;  // next sample
        bool loop = false;
        bool paused = false;
        bool playing = false;
        int volume = kMaxVolume;
    };
    Channel* At(int channel);  // nullptr for no such channel
    const Channel* At(int channel) const;
    struct Music {
        SDL_RWops* file = nullptr;
        SDL_AudioStream* stream = nullptr;
        Sint64 dataStart = 0, dataBytes = 0, left = 0;
        int blockAlign = 1;
        bool loop = false;
        bool paused = false;
        bool ended = false;  // its file has been read to the end
        int volume = kMaxVolume;
    };
    SDL_AudioDeviceID _device = 0;
    int _frequency = 44100;
    std::vector<Channel> _channels;
    Music _music;
    int _master = kMaxVolume;
    std::vector<int> _sum;        // the callback's mix, one int a sample
    std::vector<Sint16> _pulled;  // the music's converted samples for one callback
    std::vector<Uint8> _read;     // its file's bytes for one read
};

// The window's first frame is on screen: the sound device may open (once; later calls do
// nothing).
void AllowSoundDevice();
// Whether AllowSoundDevice has been called.
bool SoundDeviceAllowed();

}  // namespace engine::sdl
