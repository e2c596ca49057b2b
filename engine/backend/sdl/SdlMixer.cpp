/*
 * Mixes loaded sounds and one streamed music track into the 16-bit stereo buffers that SDL's audio
 * device asks for. Whole WAV files are converted once to the device's rate and then only read,
 * while music is read and converted in small pieces as the callback needs it. Open must come
 * first, because the rate the device settles on decides every conversion. From then on the
 * channels, the music and the master volume are shared with the audio thread: public calls that
 * touch them hold the device lock, and Mix runs with that lock already held, whether it is reached
 * through Callback or Render.
 */
#include "engine/backend/sdl/SdlMixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace engine::sdl {
namespace {

// Mix writes the device's buffer as Sint16 directly, so this format and the channel count are
// fixed; Open lets only the rate differ.
constexpr Uint16 kFormat = AUDIO_S16SYS;
constexpr int kChannels = 2;          // stereo out
// At 44100 Hz this is about 46 ms of sound, the step in which volume, pause and halt changes
// become audible.
constexpr int kDeviceSamples = 2048;  // frames a callback fills
constexpr int kMusicRead = 8192;      // bytes of the music's file read at a time

std::atomic<bool> gAllowed{false};

// While one of these lives the callback cannot run, so the channels and music can be changed or
// reallocated. Keep its scope short: a callback that waits too long leaves a gap in the sound.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : _device(device) { SDL_LockAudioDevice(device); }
    ~DeviceLock() { SDL_UnlockAudioDevice(_device); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID _device;
};

int ClampVolume(int v) {
    return std::clamp(v, 0, SoundMixer::kMaxVolume);
}

// Bytes of from's samples converted whole through an audio stream; empty when it fails.
std::vector<Sint16> Converted(const Uint8* bytes, Uint32 length, SDL_AudioFormat format,
                              int channels, int rate, int toRate) {
    std::vector<Sint16> out;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, kFormat, kChannels, toRate);
    if (!stream) return out;
    // The flush matters: without it the stream may hold back the last samples, waiting for more
    // input to resample them with.
    if (SDL_AudioStreamPut(stream, bytes, static_cast<int>(length)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        const int size = SDL_AudioStreamAvailable(stream);
        // The stream counts bytes and the vector counts samples: 4096 bytes are 2048 samples, or
        // 1024 stereo frames.
        out.resize(static_cast<size_t>(size) / sizeof(Sint16));
        const int got = size > 0 ? SDL_AudioStreamGet(stream, out.data(), size) : 0;
        // Cut to what was really delivered, so a short read leaves no false silence at the end and
        // a failed one gives an empty result.
        out.resize(got > 0 ? static_cast<size_t>(got) / sizeof(Sint16) : 0);
    }
    SDL_FreeAudioStream(stream);
    return out;
}

// A WAV file's format and where its samples are, for streaming.
struct WavLayout {
    SDL_AudioFormat format = 0;
    int channels = 0, rate = 0, blockAlign = 0;
    Sint64 dataStart = 0, dataBytes = 0;
};

// Walks the file's chunks until it reaches the samples, reading only headers. The format chunk
// must come before the data chunk. On success the file position is not part of the result; the
// caller seeks to dataStart.
bool ReadWavLayout(SDL_RWops* rw, WavLayout& w, std::string& error) {
    char riff[12];
    if (SDL_RWread(rw, riff, 1, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    bool haveFormat = false;
    while (true) {
        char id[4];
        if (SDL_RWread(rw, id, 1, 4) != 4) break;
        const Uint32 size = SDL_ReadLE32(rw);
        // The start of the chunk's body is kept so that the next header is found from it, however
        // much of the body was read.
        const Sint64 start = SDL_RWtell(rw);
        if (std::memcmp(id, "fmt ", 4) == 0 && size >= 16) {
            Uint16 tag = SDL_ReadLE16(rw);
            w.channels = SDL_ReadLE16(rw);
            w.rate = static_cast<int>(SDL_ReadLE32(rw));
            SDL_ReadLE32(rw);  // bytes a second
            w.blockAlign = SDL_ReadLE16(rw);
            const int bits = SDL_ReadLE16(rw);
            // The 16 basic bytes and these 8 are followed by a 16-byte sub-format identifier,
            // hence at least 40; its first two bytes hold the real tag.
            if (tag == 0xFFFE && size >= 40) {  // extensible: the tag is the sub-format's
                SDL_ReadLE16(rw);               // extension size
                SDL_ReadLE16(rw);               // valid bits
                SDL_ReadLE32(rw);               // channel mask
                tag = SDL_ReadLE16(rw);
            }
            // A pairing not listed here leaves format at 0, which the data chunk's check then
            // refuses.
            if (tag == 1 && bits == 8)
                w.format = AUDIO_U8;
            else if (tag == 1 && bits == 16)
                w.format = AUDIO_S16LSB;
            else if (tag == 1 && bits == 32)
                w.format = AUDIO_S32LSB;
            else if (tag == 3 && bits == 32)
                w.format = AUDIO_F32LSB;
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat) break;
            w.dataStart = start;
            w.dataBytes = size;
            const Sint64 end = SDL_RWsize(rw);
            // A header may claim more than the file holds: with samples starting at byte 44 of a
            // 1044-byte file, at most 1000 bytes count. When the file's size is unknown
            // (negative), the header's figure stands.
            if (end >= 0) w.dataBytes = std::min<Sint64>(w.dataBytes, end - start);
            const bool known = w.format != 0 && w.channels >= 1 && w.channels <= 8 && w.rate > 0 &&
                               w.blockAlign > 0;
            if (!known) error = "a kind of WAV that is not streamed";
            return known;
        }
        // Chunks are padded to an even length: a body of 7 bytes starting at 20 puts the next
        // header at 28.
        if (SDL_RWseek(rw, start + size + (size & 1), RW_SEEK_SET) < 0) break;
    }
    error = "no samples in the file";
    return false;
}

}  // namespace

void AllowSoundDevice() {
    gAllowed = true;
}

bool SoundDeviceAllowed() {
    return gAllowed;
}

std::unique_ptr<SoundMixer> SoundMixer::Open(int frequency, std::string& error, bool running) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // The mixer exists before the device because its address is handed to the callback as
    // userdata.
    std::unique_ptr<SoundMixer> mixer(new SoundMixer());
    SDL_AudioSpec want{}, have{};
    want.freq = frequency;
    want.format = kFormat;
    want.channels = kChannels;
    want.samples = kDeviceSamples;
    want.callback = &SoundMixer::Callback;
    want.userdata = mixer.get();
    mixer->_device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (mixer->_device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device opens paused, so the real rate is in place before the first callback. Asked for
    // 44100 it may give 48000, and Load, Resampled and PlayMusic all convert to this value.
    mixer->_frequency = have.freq;
    if (running) SDL_PauseAudioDevice(mixer->_device, 0);
    return mixer;
}

SoundMixer::~SoundMixer() {
    // Closing comes first: only when no callback can run may the music be freed without the lock.
    SDL_CloseAudioDevice(_device);  // the callback has returned for good
    CloseMusicLocked();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundMixer::ChunkPtr SoundMixer::Load(const std::string& file, std::string& error) const {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec spec{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw, on failure as well, so it is not closed here.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &bytes, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    auto chunk = std::make_shared<Chunk>();
    chunk->samples = Converted(bytes, length, spec.format, spec.channels, spec.freq, _frequency);
    SDL_FreeWAV(bytes);
    // A file with no sample bytes is a valid, silent chunk; only input that converted to nothing
    // is a failure.
    if (chunk->samples.empty() && length > 0) {
        error = SDL_GetError();
        return nullptr;
    }
    return chunk;
}

// With a device at 44100 and pitch 2, the samples are declared as 88200 Hz and converted down to
// 44100, leaving half as many. The source rate is held at 1 or more. An empty chunk gives nullptr.
SoundMixer::ChunkPtr SoundMixer::Resampled(const Chunk& chunk, float pitch) const {
    // Played back at the device rate, samples taken as if recorded at rate * pitch sound
    // pitch times higher and last 1 / pitch as long.
    const int from = std::max(1, static_cast<int>(std::lround(_frequency * pitch)));
    auto copy = std::make_shared<Chunk>();
    copy->samples = Converted(reinterpret_cast<const Uint8*>(chunk.samples.data()),
                              static_cast<Uint32>(chunk.samples.size() * sizeof(Sint16)), kFormat,
                              kChannels, from, _frequency);
    if (copy->samples.empty()) return nullptr;
    return copy;
}

// The count covers both channels, so 88200 samples at 44100 Hz last one second.
double SoundMixer::Seconds(const Chunk& chunk) const {
    return static_cast<double>(chunk.samples.size()) /
           (kChannels * static_cast<double>(_frequency));
}

// The result names a slot, not a sound: once the sound has ended, a later Play may return the same
// number.
int SoundMixer::Play(ChunkPtr chunk, bool loop, int volume, bool paused) {
    if (!chunk) return -1;
    DeviceLock lock(_device);
    // Search and assignment share one lock, since growing the vector can move channels the
    // callback reads. Reusing a slot drops its old chunk here, on the caller's thread.
    auto free = std::find_if(_channels.begin(), _channels.end(),
                             [](const Channel& c) { return !c.playing; });
    if (free == _channels.end()) free = _channels.insert(_channels.end(), Channel{});
    *free = Channel{std::move(chunk), 0, loop, paused, true, ClampVolume(volume)};
    return static_cast<int>(free - _channels.begin());
}

// Only the flag is cleared; the chunk stays referenced until the slot is reused. A number past the
// end matches nothing.
void SoundMixer::Halt(int channel) {
    DeviceLock lock(_device);
    for (size_t i = 0; i < _channels.size(); ++i)
        if (channel < 0 || static_cast<size_t>(channel) == i) _channels[i].playing = false;
}

// Call with the lock held and drop the pointer before releasing it, as Play may move the channels.
SoundMixer::Channel* SoundMixer::At(int channel) {
    return channel >= 0 && static_cast<size_t>(channel) < _channels.size()
               ? &_channels[static_cast<size_t>(channel)]
               : nullptr;
}

const SoundMixer::Channel* SoundMixer::At(int channel) const {
    return const_cast<SoundMixer*>(this)->At(channel);
}

void SoundMixer::SetVolume(int channel, int volume) {
    DeviceLock lock(_device);
    if (Channel* c = At(channel)) c->volume = ClampVolume(volume);
}

void SoundMixer::Pause(int channel, bool paused) {
    DeviceLock lock(_device);
    if (Channel* c = At(channel)) c->paused = paused;
}

bool SoundMixer::Playing(int channel) const {
    DeviceLock lock(_device);
    const Channel* c = At(channel);
    return c && c->playing;
}

bool SoundMixer::Paused(int channel) const {
    DeviceLock lock(_device);
    const Channel* c = At(channel);
    // Halting leaves the paused flag as it was, so playing is checked too.
    return c && c->playing && c->paused;
}

void SoundMixer::SetMasterVolume(int volume) {
    DeviceLock lock(_device);
    _master = ClampVolume(volume);
}

int SoundMixer::masterVolume() const {
    DeviceLock lock(_device);
    return _master;
}

// Opening the file and reading its header happen before the lock, so a slow disk does not stall
// the callback. Music already playing goes on if the new file fails.
bool SoundMixer::PlayMusic(const std::string& file, bool loop, int volume, bool paused,
                           std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    WavLayout w;
    SDL_AudioStream* stream = nullptr;
    if (ReadWavLayout(rw, w, error)) {
        stream = SDL_NewAudioStream(w.format, static_cast<Uint8>(w.channels), w.rate, kFormat,
                                    kChannels, _frequency);
        if (!stream) error = SDL_GetError();
    }
    // Until _music takes them over, the file and stream belong to this function and are released
    // here.
    if (!stream || SDL_RWseek(rw, w.dataStart, RW_SEEK_SET) < 0) {
        if (stream) SDL_FreeAudioStream(stream);
        SDL_RWclose(rw);
        return false;
    }
    DeviceLock lock(_device);
    CloseMusicLocked();
    _music.file = rw;
    _music.stream = stream;
    _music.dataStart = w.dataStart;
    _music.dataBytes = w.dataBytes;
    _music.left = w.dataBytes;
    _music.blockAlign = w.blockAlign;
    _music.loop = loop;
    _music.paused = paused;
    _music.ended = false;
    _music.volume = ClampVolume(volume);
    return true;
}

// The caller holds the lock or has closed the device. The reset also puts the music's volume back
// to kMaxVolume and clears its pause.
void SoundMixer::CloseMusicLocked() {
    if (_music.stream) SDL_FreeAudioStream(_music.stream);
    if (_music.file) SDL_RWclose(_music.file);
    _music = Music{};
}

void SoundMixer::HaltMusic() {
    DeviceLock lock(_device);
    CloseMusicLocked();
}

void SoundMixer::SetMusicVolume(int volume) {
    DeviceLock lock(_device);
    _music.volume = ClampVolume(volume);
}

int SoundMixer::musicVolume() const {
    DeviceLock lock(_device);
    return _music.volume;
}

void SoundMixer::PauseMusic(bool paused) {
    DeviceLock lock(_device);
    _music.paused = paused;
}

bool SoundMixer::PlayingMusic() const {
    DeviceLock lock(_device);
    // The file is read ahead of what is heard, so after its end the music still plays until the
    // stream is drained. Paused music counts as playing.
    return _music.stream && !(_music.ended && SDL_AudioStreamAvailable(_music.stream) == 0);
}

bool SoundMixer::PausedMusic() const {
    DeviceLock lock(_device);
    return _music.stream && _music.paused;
}

void SoundMixer::Render(Sint16* out, int frames) {
    DeviceLock lock(_device);
    Mix(out, frames);
}

void SoundMixer::Callback(void* self, Uint8* out, int bytes) {
    // A stereo frame is 4 bytes: 8192 bytes are 2048 frames.
    static_cast<SoundMixer*>(self)->Mix(reinterpret_cast<Sint16*>(out),
                                        bytes / static_cast<int>(kChannels * sizeof(Sint16)));
}

void SoundMixer::Mix(Sint16* out, int frames) {
    const size_t count = static_cast<size_t>(frames) * kChannels;
    if (_sum.size() < count) _sum.resize(count);  // once, at the device's first callback
    std::fill(_sum.begin(), _sum.begin() + static_cast<std::ptrdiff_t>(count), 0);
    for (Channel& c : _channels) {
        // A paused channel keeps its position and resumes from there.
        if (!c.playing || c.paused) continue;
        const std::vector<Sint16>& s = c.chunk->samples;
        // With both volumes at 64 the product is 4096, and a sample of 16000 becomes 16000 * 4096
        // / 16384 = 4000. Even at full volume the product with a sample fits an int.
        const int volume = c.volume * _master;  // of kMaxVolume squared
        size_t i = 0;
        // Repeats so that a short loop can fill the buffer: 1000 samples into 4096 go in as four
        // whole passes and 96 more.
        while (i < count && c.playing) {
            if (c.at >= s.size()) {
                // An empty looping chunk must end here, or this loop would never advance.
                if (c.loop && !s.empty()) {
                    c.at = 0;
                } else {
                    c.playing = false;
                    break;
                }
            }
            const size_t n = std::min(count - i, s.size() - c.at);
            for (size_t k = 0; k < n; ++k)
                _sum[i + k] += s[c.at + k] * volume / (kMaxVolume * kMaxVolume);
            i += n;
            c.at += n;
        }
        // A sound that ends exactly with the buffer is marked finished now, not one callback
        // later.
        if (c.at >= s.size() && !c.loop) c.playing = false;
    }
    if (_music.stream && !_music.paused) MixMusic(frames);
    // Clamped only after everything is added, so voices that cancel out are not distorted: 30000 +
    // 10000 - 20000 gives 20000.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<Sint16>(std::clamp(_sum[i], -32768, 32767));
}

void SoundMixer::MixMusic(int frames) {
    const int want = frames * kChannels * static_cast<int>(sizeof(Sint16));
    if (_read.empty()) _read.resize(kMusicRead);
    // One read may convert to less than is wanted, so reading goes on until the stream holds
    // enough or the file has ended.
    while (!_music.ended && SDL_AudioStreamAvailable(_music.stream) < want) {
        // Reads are whole blocks, so no sample frame is split: blocks of 6 bytes give 8190 of the
        // 8192.
        const Sint64 block = std::max(1, _music.blockAlign);
        const Sint64 size = std::min<Sint64>(_music.left, kMusicRead / block * block);
        const size_t got =
            size > 0 ? SDL_RWread(_music.file, _read.data(), 1, static_cast<size_t>(size)) : 0;
        if (got > 0) {
            SDL_AudioStreamPut(_music.stream, _read.data(), static_cast<int>(got));
            _music.left -= static_cast<Sint64>(got);
        }
        if (got == 0 || _music.left <= 0) {
            // Read to its end, a loop starts again; a file cut short ends there.
            if (_music.loop && _music.dataBytes > 0 && _music.left <= 0 &&
                SDL_RWseek(_music.file, _music.dataStart, RW_SEEK_SET) >= 0) {
                // No flush at the loop point: the stream converts straight across the seam.
                _music.left = _music.dataBytes;
            } else {
                // Releases the tail the converter still holds; with ended set, the file is not
                // read again.
                SDL_AudioStreamFlush(_music.stream);
                _music.ended = true;
            }
        }
    }
    if (_pulled.size() < static_cast<size_t>(frames) * kChannels)
        _pulled.resize(static_cast<size_t>(frames) * kChannels);
    // Near the end this can be less than wanted; the rest of the sum then keeps just the channels.
    const int got = SDL_AudioStreamGet(_music.stream, _pulled.data(), want);
    const int n = got > 0 ? got / static_cast<int>(sizeof(Sint16)) : 0;
    for (int i = 0; i < n; ++i)
        _sum[static_cast<size_t>(i)] +=
            _pulled[static_cast<size_t>(i)] * _music.volume / kMaxVolume;
}

}  // namespace engine::sdl
