/*
 * Turns play requests into voice ids and keeps, for each id, a record of its channel, clip length,
 * rate and running time. Short or pitched clips go through a chunk cache onto mixer channels,
 * while one long clip at a time can use the mixer's music stream. Whether a voice is alive is
 * asked of the mixer, so records of finished voices linger until a later play clears them. The
 * deferred backend at the end queues requests until the device may open, then replays them on the
 * real or headless target and translates the ids it had handed out.
 */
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

// Out-of-range volumes are clamped before scaling, so 1.7 gives the same result as 1 and a
// negative volume gives 0.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * SoundMixer::kMaxVolume));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    std::string why;
    std::unique_ptr<SoundMixer> mixer = SoundMixer::Open(44100, why);
    if (!mixer) {
        Log::Error("Audio: no sound device (" + why + "); playing silently");
        return nullptr;
    }
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(mixer)));
}

SdlAudioBackend::SdlAudioBackend(std::unique_ptr<SoundMixer> mixer) : _mix(std::move(mixer)) {}

SdlAudioBackend::~SdlAudioBackend() = default;

double SdlAudioBackend::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

SoundMixer::ChunkPtr SdlAudioBackend::Load(const std::string& file, float pitch) {
    bool pitched = std::fabs(pitch - 1) > 0.005f;
    // The key holds the pitch in whole hundredths: 1.25 gives "file@125", and 1.251 finds that
    // same copy. A pitch within 0.005 of 1 shares the plain entry.
    std::string key = pitched ? file + "@" + std::to_string(std::lround(pitch * 100)) : file;
    if (auto it = _chunks.find(key); it != _chunks.end()) return it->second;
    if (!pitched) {
        std::string why;
        SoundMixer::ChunkPtr chunk = _mix->Load(file, why);
        if (!chunk)
            Log::Error("Audio: cannot decode sound " + file + ": " + why + "; it is not played");
        // A failed decode is cached as null too, so the file is tried and logged once rather than
        // on each play.
        return _chunks[key] = chunk;
    }
    SoundMixer::ChunkPtr base = Load(file, 1);
    if (!base) return nullptr;
    SoundMixer::ChunkPtr copy = _mix->Resampled(*base, pitch);
    // If resampling fails, the unpitched clip is cached under the pitched key and plays at its own
    // speed.
    return _chunks[key] = copy ? copy : base;
}

double SdlAudioBackend::LengthOf(const std::string& file) {
    SoundMixer::ChunkPtr c = Load(file, 1);
    return c ? _mix->Seconds(*c) : -1;
}

void SdlAudioBackend::StopMusic() {
    if (!_musicVoice) return;
    _mix->HaltMusic();
    _musicVoice = 0;
}

void SdlAudioBackend::ApplyMusicVolume() {
    // The two volumes multiply: a voice at 0.5 under a master of 0.5 plays at 0.25.
    _mix->SetMusicVolume(MixVolume(_musicVolume * _masterVolume));
}

VoiceId SdlAudioBackend::PlayStreamed(const AudioClip& clip, float volume, bool loop) {
    StopMusic();
    _musicVolume = volume;
    std::string why;
    if (!_mix->PlayMusic(clip.file, loop, MixVolume(_musicVolume * _masterVolume), _allPaused, why))
        return 0;  // played as a chunk instead (decoded whole), or not at all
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
    // Written as a negation so that NaN, like zero or a negative pitch, counts as the clip's own
    // pitch.
    bool atOwnPitch = !(pitch > 0) || std::fabs(pitch - 1) <= 0.005f;
    // A clip already in the cache, even as a failed decode, skips streaming and takes the chunk
    // path.
    if (clip.length >= kStreamSeconds && atOwnPitch && !IsPlaying(_musicVoice) &&
        !_chunks.contains(clip.file)) {
        ForgetFinished();
        if (VoiceId id = PlayStreamed(clip, volume, loop)) return id;
    }
    SoundMixer::ChunkPtr chunk = Load(clip.file, pitch > 0 ? pitch : 1);
    if (!chunk) return 0;
    // Must come before the mixer picks a channel: until _onChannel is updated below, a finished
    // voice whose channel is reused would look alive again.
    ForgetFinished();
    // Under the listener's pause a new voice starts held; it is silent until it is held.
    const int channel = _mix->Play(chunk, loop, MixVolume(volume), _allPaused);
    if (channel < 0) return 0;
    VoiceId id = _next++;
    Voice v;
    v.channel = channel;
    // This load cannot give null here: a chunk at any pitch exists only if the unpitched clip
    // decoded, and that one is now cached.
    v.length = _mix->Seconds(*Load(clip.file, 1));
    // Taken from the real durations rather than the requested pitch: a 2 s clip resampled to 1 s
    // gives 2, and a failed resample gives 1.
    v.rate = _mix->Seconds(*chunk) > 0 ? v.length / _mix->Seconds(*chunk) : 1;
    v.loop = loop;
    v.running = !_allPaused;
    v.runningSince = Now();
    _voices.emplace(id, v);
    // Ids start at 1, so 0 marks a channel that no voice has used.
    if (static_cast<size_t>(channel) >= _onChannel.size())
        _onChannel.resize(static_cast<size_t>(channel) + 1, 0);
    _onChannel[static_cast<size_t>(channel)] = id;
    return id;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return -1;
    int ch = it->second.channel;
    // A channel may have passed to a newer voice; without this check an old id would stop or
    // change the newer sound. Streamed voices keep channel -1 and also end here.
    if (ch < 0 || static_cast<size_t>(ch) >= _onChannel.size() ||
        _onChannel[static_cast<size_t>(ch)] != voice)
        return -1;
    return _mix->Playing(ch) ? ch : -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (IsStreamed(voice)) StopMusic();
    if (int ch = ChannelOf(voice); ch >= 0) _mix->Halt(ch);
    _voices.erase(voice);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (IsStreamed(voice)) {
        _musicVolume = volume;
        ApplyMusicVolume();
    }
    if (int ch = ChannelOf(voice); ch >= 0) _mix->SetVolume(ch, MixVolume(volume));
}

void SdlAudioBackend::Hold(VoiceId id, Voice& v, bool hold) {
    // Repeated requests must end here, or a second hold would add the same stretch to played
    // twice.
    if (hold == !v.running) return;
    if (hold) {
        // Banks the stretch just played, so held time never counts: 3 s running, 10 s held and 2 s
        // running make 5 s.
        v.played += Now() - v.runningSince;
    } else {
        v.runningSince = Now();
    }
    IsStreamed(id) ? _mix->PauseMusic(hold) : _mix->Pause(v.channel, hold);
    v.running = !hold;
}

void SdlAudioBackend::Pause(VoiceId voice, bool paused) {
    if (!IsPlaying(voice)) return;
    // The check above means the record exists, so the indexing does not insert an empty one.
    Voice& v = _voices[voice];
    // Remembered apart from the global pause, so that lifting that pause leaves this voice held.
    v.heldSelf = paused;
    Hold(voice, v, paused || _allPaused);
}

void SdlAudioBackend::PauseAll(bool paused) {
    _allPaused = paused;
    for (auto& [id, v] : _voices)
        if (IsPlaying(id)) Hold(id, v, paused || v.heldSelf);
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    _mix->SetMasterVolume(MixVolume(volume));
    // Clamped before it is multiplied into the music volume; otherwise a master of 2 would double
    // a quiet stream.
    _masterVolume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    if (IsStreamed(voice)) return _mix->PlayingMusic();
    return ChannelOf(voice) >= 0;
}

double SdlAudioBackend::Position(VoiceId voice) const {
    if (!IsPlaying(voice)) return 0;
    const Voice& v = _voices.at(voice);
    double t = (v.played + (v.running ? Now() - v.runningSince : 0)) * v.rate;
    // A looping 4 s clip after 9 s of clip time is at 1 s. A clip that does not loop stops at its
    // length, as the clock can run slightly past the end.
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
    // The choice is made once: after a failed open the fallback stays the target and the device is
    // not tried again.
    if (_target) return *_target;
    _sdl = SdlAudioBackend::Open();
    if (_sdl) {
        _target = _sdl.get();
    } else {
        _fallback = std::make_unique<HeadlessAudioBackend>();
        _target = _fallback.get();
    }
    // Volume and pause are applied before the queue is replayed, so waiting sounds start at the
    // right level, and held if everything is paused.
    _target->SetMasterVolume(_master);
    _target->PauseAll(_paused);
    // What was played before the device could open starts now, as it was left meanwhile.
    for (const Waiting& w : std::exchange(_waiting, {})) {
        const VoiceId real = _target->Play(*w.clip, w.volume, w.loop, w.pitch);
        if (w.paused) _target->Pause(real, true);
        // A play that failed is stored as 0, which the SDL target treats as a voice that is not
        // playing.
        _started[w.voice] = real;
    }
    return *_target;
}

VoiceId DeferredSdlAudioBackend::Real(VoiceId voice) const {
    auto it = _started.find(voice);
    // Ids the target gave out itself are not in the map and pass through unchanged. Waiting ids
    // carry bit 62, which keeps them apart from the SDL target's ids counting up from 1.
    return it == _started.end() ? voice : it->second;
}

DeferredSdlAudioBackend::Waiting* DeferredSdlAudioBackend::FindWaiting(VoiceId voice) {
    // The pointer is into the vector, so use it before anything is queued or removed.
    for (Waiting& w : _waiting)
        if (w.voice == voice) return &w;
    return nullptr;
}

VoiceId DeferredSdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop, float pitch) {
    if (!_target && !SoundDeviceAllowed()) {
        // The window's first frame is not on screen yet: the sound starts when the device
        // opens, a few frames on, rather than holding that frame while it opens.
        const VoiceId voice = kWaitingVoice | ++_nextWaiting;
        // The clip is copied, so the caller's object need not outlive this call.
        _waiting.push_back({voice, std::make_shared<AudioClip>(clip), volume, loop, pitch, false});
        return voice;
    }
    // If this call opens the device, the queued sounds start before this one.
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
    // A queued sound counts as playing, even when paused, so callers do not take it for finished
    // before it has begun.
    return std::any_of(_waiting.begin(), _waiting.end(),
                       [voice](const Waiting& w) { return w.voice == voice; });
}

double DeferredSdlAudioBackend::Position(VoiceId voice) const {
    return _target ? _target->Position(Real(voice)) : 0.0;
}

}  // namespace engine::sdl
