/*
 * Simulates voices as arithmetic on a clock: nothing ticks, and each query derives the played time
 * from when the voice last began running. Hold banks that time when a voice freezes and restarts
 * the count when it resumes; Pause and PauseAll combine a voice's own hold with the global one
 * before calling it. IsPlaying decides whether a voice is alive for positions, counts and the
 * sweep in Play.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace engine {

HeadlessAudioBackend::HeadlessAudioBackend(Clock clock) : _clock(std::move(clock)) {}

double HeadlessAudioBackend::Now() const {
    return _clock ? _clock() : Time::realtimeAsDouble();
}

double HeadlessAudioBackend::Played(const Voice& v) const {
    double t = v.played;
    // A clock that steps back adds nothing. Example: 1 second banked, running since 10 at pitch 2,
    // read at 11.5, gives 1 + 1.5 * 2 = 4 clip seconds.
    if (v.running) t += std::max(0.0, Now() - v.runningSince) * v.pitch;
    return t;
}

// Freezes or restarts the voice's clock, keeping what it has played.
void HeadlessAudioBackend::Hold(Voice& v, bool hold) {
    bool run = !hold;
    // A repeated resume must not reset runningSince, or the time since the first one would be
    // lost.
    if (run == v.running) return;
    if (run) {
        v.runningSince = Now();
    } else {
        // Computed while running is still true, otherwise the latest stretch would be left out.
        v.played = Played(v);
    }
    v.running = run;
}

VoiceId HeadlessAudioBackend::Play(const AudioClip& clip, float volume, bool loop, float pitch) {
    Voice v;
    v.path = clip.path;
    v.length = clip.length;
    v.loop = loop;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.pitch = pitch > 0 ? pitch : 1;
    v.runningSince = Now();
    v.running = !_allPaused;
    _plays.push_back({clip.path, v.volume, loop});
    // Forget voices that can no longer be asked about usefully (finished ones), so a long
    // session of one-shots does not grow the table.
    std::erase_if(_voices, [this](const auto& kv) { return !IsPlaying(kv.first); });
    VoiceId id = _next++;
    _voices.emplace(id, std::move(v));
    return id;
}

void HeadlessAudioBackend::Stop(VoiceId voice) {
    if (auto it = _voices.find(voice); it != _voices.end()) it->second.stopped = true;
}

void HeadlessAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void HeadlessAudioBackend::Pause(VoiceId voice, bool paused) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    // The voice's own hold is kept apart from the global one, so releasing either leaves the other
    // in force.
    it->second.heldSelf = paused;
    Hold(it->second, paused || _allPaused);
}

void HeadlessAudioBackend::PauseAll(bool paused) {
    _allPaused = paused;
    for (auto& [id, v] : _voices) Hold(v, paused || v.heldSelf);
}

void HeadlessAudioBackend::SetMasterVolume(float volume) {
    _master = std::clamp(volume, 0.0f, 1.0f);
}

bool HeadlessAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end() || it->second.stopped) return false;
    const Voice& v = it->second;
    if (v.loop) return true;
    return Played(v) < v.length;
}

double HeadlessAudioBackend::Position(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end() || !IsPlaying(voice)) return 0;
    const Voice& v = it->second;
    double t = Played(v);
    // The length test keeps fmod from a zero divisor, which yields NaN. With length 2 and 5
    // seconds played, a loop reads 1.
    return v.loop && v.length > 0 ? std::fmod(t, v.length) : std::min(t, v.length);
}

float HeadlessAudioBackend::VolumeOf(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? 0 : it->second.volume;
}

int HeadlessAudioBackend::liveVoiceCount() const {
    int n = 0;
    for (auto& [id, v] : _voices) n += IsPlaying(id) ? 1 : 0;
    return n;
}

}  // namespace engine
