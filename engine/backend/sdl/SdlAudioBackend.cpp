#include "engine/backend/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine::sdl {
namespace {

constexpr int kInitialChannels = 16;

// The mixer, loaded by Open before any backend exists.
const MixerApi& Mix() {
    return *Mixer();
}

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (!Mixer()) {
        Log::Error("Audio: no sound (" + MixerError() + "); playing silently");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("Audio: no sound device (") + SDL_GetError() +
                   "); playing silently");
        return nullptr;
    }
    if (Mix().OpenAudio(44100, AUDIO_S16SYS, 2, 2048) != 0) {
        Log::Error(std::string("Audio: no sound device (") + SDL_GetError() +
                   "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix().QuerySpec(&frequency, &format, &channels);
    Mix().AllocateChannels(kInitialChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, Uint16 format, int channels)
    : _frequency(frequency),
      _format(format),
      _channels(channels),
      _onChannel(kInitialChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
    StopMusic();
    Mix().HaltChannel(-1);
    for (auto& [key, c] : _chunks) {
        if (c.chunk) Mix().FreeChunk(c.chunk);
        SDL_free(c.samples);
    }
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioBackend::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

double SdlAudioBackend::Seconds(const Mix_Chunk* chunk) const {
    int bytesPerFrame = SDL_AUDIO_BITSIZE(_format) / 8 * _channels;
    return bytesPerFrame > 0 ? static_cast<double>(chunk->alen) /
                                   (bytesPerFrame * static_cast<double>(_frequency))
                             : 0;
}

Mix_Chunk* SdlAudioBackend::Load(const std::string& file, float pitch) {
    bool pitched = std::fabs(pitch - 1) > 0.005f;
    std::string key = pitched ? file + "@" + std::to_string(std::lround(pitch * 100)) : file;
    if (auto it = _chunks.find(key); it != _chunks.end()) return it->second.chunk;
    Chunk& entry = _chunks[key];
    if (!pitched) {
        entry.chunk = Mix().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        if (!entry.chunk)
            Log::Error("Audio: cannot decode sound " + file + ": " + SDL_GetError() +
                       "; it is not played");
        return entry.chunk;
    }
    Mix_Chunk* base = Load(file, 1);
    if (!base) return nullptr;
    // Played back at the device rate, samples taken as if recorded at rate * pitch sound
    // pitch times higher and last 1 / pitch as long.
    int from = std::max(1, static_cast<int>(std::lround(_frequency * pitch)));
    SDL_AudioStream* stream =
        SDL_NewAudioStream(_format, static_cast<Uint8>(_channels), from, _format,
                           static_cast<Uint8>(_channels), _frequency);
    if (!stream) return base;
    SDL_AudioStreamPut(stream, base->abuf, static_cast<int>(base->alen));
    SDL_AudioStreamFlush(stream);
    int size = SDL_AudioStreamAvailable(stream);
    entry.samples = static_cast<Uint8*>(SDL_malloc(static_cast<size_t>(std::max(size, 1))));
    int got = entry.samples ? SDL_AudioStreamGet(stream, entry.samples, size) : -1;
    SDL_FreeAudioStream(stream);
    if (got > 0) entry.chunk = Mix().QuickLoad_RAW(entry.samples, static_cast<Uint32>(got));
    if (!entry.chunk) {
        SDL_free(entry.samples);
        entry.samples = nullptr;
        return base;
    }
    return entry.chunk;
}

double SdlAudioBackend::LengthOf(const std::string& file) {
    Mix_Chunk* c = Load(file, 1);
    return c ? Seconds(c) : -1;
}

void SdlAudioBackend::StopMusic() {
    if (!_music) return;
    Mix().HaltMusic();
    Mix().FreeMusic(_music);
    _music = nullptr;
    _musicVoice = 0;
}

void SdlAudioBackend::ApplyMusicVolume() {
    Mix().VolumeMusic(MixVolume(_musicVolume * _masterVolume));
}

VoiceId SdlAudioBackend::PlayStreamed(const AudioClip& clip, float volume, bool loop) {
    StopMusic();
    _music = Mix().LoadMUS(clip.file.c_str());
    if (!_music) {
        Log::Error("Audio: cannot decode sound " + clip.file + ": " + SDL_GetError() +
                   "; it is not played");
        return 0;
    }
    _musicVolume = volume;
    ApplyMusicVolume();
    if (Mix().PlayMusic(_music, loop ? -1 : 0) != 0) {
        Log::Error("Audio: cannot play " + clip.file + ": " + SDL_GetError());
        Mix().FreeMusic(_music);
        _music = nullptr;
        return 0;
    }
    if (_allPaused) Mix().PauseMusic();
    VoiceId id = _next++;
    Voice v;
    v.length = clip.length;
    v.loop = loop;
    v.running = !_allPaused;
    v.runningSince = Now();
    _voices.emplace(id, v);
    _musicVoice = id;
    return id;
}

void SdlAudioBackend::ForgetFinished() {
    std::erase_if(_voices, [this](const auto& kv) { return !IsPlaying(kv.first); });
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop, float pitch) {
    if (clip.file.empty()) return 0;
    bool atOwnPitch = !(pitch > 0) || std::fabs(pitch - 1) <= 0.005f;
    if (clip.length >= kStreamSeconds && atOwnPitch && !IsPlaying(_musicVoice) &&
        !_chunks.contains(clip.file)) {
        ForgetFinished();
        return PlayStreamed(clip, volume, loop);
    }
    Mix_Chunk* chunk = Load(clip.file, pitch > 0 ? pitch : 1);
    if (!chunk) return 0;
    ForgetFinished();
    int channel = Mix().GroupAvailable(-1);
    if (channel < 0) {  // every channel busy: add as many again
        int count = Mix().AllocateChannels(-1);
        Mix().AllocateChannels(count * 2);
        _onChannel.resize(static_cast<size_t>(count) * 2, 0);
        channel = Mix().GroupAvailable(-1);
        if (channel < 0) return 0;
    }
    // Under the listener's pause a new voice starts held; it is silent until it is held.
    Mix().Volume(channel, _allPaused ? 0 : MixVolume(volume));
    if (Mix().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        Log::Error("Audio: cannot play " + clip.file + ": " + SDL_GetError());
        return 0;
    }
    if (_allPaused) {
        Mix().Pause(channel);
        Mix().Volume(channel, MixVolume(volume));
    }
    VoiceId id = _next++;
    Voice v;
    v.channel = channel;
    v.length = Seconds(Load(clip.file, 1));
    v.rate = Seconds(chunk) > 0 ? v.length / Seconds(chunk) : 1;
    v.loop = loop;
    v.running = !_allPaused;
    v.runningSince = Now();
    _voices.emplace(id, v);
    if (static_cast<size_t>(channel) >= _onChannel.size())
        _onChannel.resize(static_cast<size_t>(channel) + 1, 0);
    _onChannel[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return -1;
    int ch = it->second.channel;
    if (ch < 0 || static_cast<size_t>(ch) >= _onChannel.size() ||
        _onChannel[static_cast<size_t>(ch)] != voice)
        return -1;
    return Mix().Playing(ch) ? ch : -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (IsStreamed(voice)) StopMusic();
    if (int ch = ChannelOf(voice); ch >= 0) Mix().HaltChannel(ch);
    _voices.erase(voice);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (IsStreamed(voice)) {
        _musicVolume = volume;
        ApplyMusicVolume();
    }
    if (int ch = ChannelOf(voice); ch >= 0) Mix().Volume(ch, MixVolume(volume));
}

void SdlAudioBackend::Hold(VoiceId id, Voice& v, bool hold) {
    if (hold == !v.running) return;
    bool streamed = IsStreamed(id);
    if (hold) {
        v.played += Now() - v.runningSince;
        streamed ? Mix().PauseMusic() : Mix().Pause(v.channel);
    } else {
        v.runningSince = Now();
        streamed ? Mix().ResumeMusic() : Mix().Resume(v.channel);
    }
    v.running = !hold;
}

void SdlAudioBackend::Pause(VoiceId voice, bool paused) {
    if (!IsPlaying(voice)) return;
    Voice& v = _voices[voice];
    v.heldSelf = paused;
    Hold(voice, v, paused || _allPaused);
}

void SdlAudioBackend::PauseAll(bool paused) {
    _allPaused = paused;
    for (auto& [id, v] : _voices)
        if (IsPlaying(id)) Hold(id, v, paused || v.heldSelf);
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    Mix().MasterVolume(MixVolume(volume));
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    if (IsStreamed(voice)) return _music && Mix().PlayingMusic();
    return ChannelOf(voice) >= 0;
}

double SdlAudioBackend::Position(VoiceId voice) const {
    if (!IsPlaying(voice)) return 0;
    const Voice& v = _voices.at(voice);
    double t = (v.played + (v.running ? Now() - v.runningSince : 0)) * v.rate;
    if (v.loop && v.length > 0) return std::fmod(t, v.length);
    return std::min(t, v.length);
}

// ---------------------------------------------------------------------------------------------
// Opened on first use

DeferredSdlAudioBackend::DeferredSdlAudioBackend() = default;
DeferredSdlAudioBackend::~DeferredSdlAudioBackend() = default;

void DeferredSdlAudioBackend::OpenNow() {
    Target();
}

engine::IAudioBackend& DeferredSdlAudioBackend::Target() {
    if (_target) return *_target;
    _sdl = SdlAudioBackend::Open();
    if (_sdl) {
        _target = _sdl.get();
    } else {
        _fallback = std::make_unique<HeadlessAudioBackend>();
        _target = _fallback.get();
    }
    _target->SetMasterVolume(_master);
    _target->PauseAll(_paused);
    // What was played while the library loaded starts now, as it was left meanwhile.
    for (const Waiting& w : std::exchange(_waiting, {})) {
        const VoiceId real = _target->Play(*w.clip, w.volume, w.loop, w.pitch);
        if (w.paused) _target->Pause(real, true);
        _started[w.voice] = real;
    }
    return *_target;
}

VoiceId DeferredSdlAudioBackend::Real(VoiceId voice) const {
    auto it = _started.find(voice);
    return it == _started.end() ? voice : it->second;
}

DeferredSdlAudioBackend::Waiting* DeferredSdlAudioBackend::FindWaiting(VoiceId voice) {
    for (Waiting& w : _waiting)
        if (w.voice == voice) return &w;
    return nullptr;
}

VoiceId DeferredSdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop, float pitch) {
    if (!_target && !MixerLoaded()) {
        // The library is still loading: the sound starts when the device opens, a few frames
        // on, rather than holding this frame until then.
        const VoiceId voice = kWaitingVoice | ++_nextWaiting;
        _waiting.push_back({voice, std::make_shared<AudioClip>(clip), volume, loop, pitch, false});
        return voice;
    }
    return Target().Play(clip, volume, loop, pitch);
}

// Calls about voices never open the device: a voice exists only once something has played,
// and one still waiting for the device is changed where it waits.
void DeferredSdlAudioBackend::Stop(VoiceId voice) {
    if (_target) return _target->Stop(Real(voice));
    std::erase_if(_waiting, [voice](const Waiting& w) { return w.voice == voice; });
}

void DeferredSdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (_target) return _target->SetVolume(Real(voice), volume);
    if (Waiting* w = FindWaiting(voice)) w->volume = volume;
}

void DeferredSdlAudioBackend::Pause(VoiceId voice, bool paused) {
    if (_target) return _target->Pause(Real(voice), paused);
    if (Waiting* w = FindWaiting(voice)) w->paused = paused;
}

void DeferredSdlAudioBackend::PauseAll(bool paused) {
    _paused = paused;
    if (_target) _target->PauseAll(paused);
}

void DeferredSdlAudioBackend::SetMasterVolume(float volume) {
    _master = volume;
    if (_target) _target->SetMasterVolume(volume);
}

bool DeferredSdlAudioBackend::IsPlaying(VoiceId voice) const {
    if (_target) return _target->IsPlaying(Real(voice));
    return std::any_of(_waiting.begin(), _waiting.end(),
                       [voice](const Waiting& w) { return w.voice == voice; });
}

double DeferredSdlAudioBackend::Position(VoiceId voice) const {
    return _target ? _target->Position(Real(voice)) : 0.0;
}

}  // namespace engine::sdl
