/*
 * Turns play, pause and stop requests into voices on the current backend, tracking one main voice
 * and a list of one-shots. The stored ids count only while _generation matches the backend's: Play
 * and PlayOneShot drop stale ids and adopt the new generation, and the other methods compare it
 * before using an id. Voices end without notice, so Prune clears out dead ones where a method
 * needs a current list.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"

namespace engine {

AudioSource::~AudioSource() {
    // The engine's own teardown skips OnDisable; nothing may keep sounding for a freed source.
    Stop();
}

// The listener volume is left out because the backend applies it on top. Example: volume 0.8,
// scale 0.5 and group 0.5 give 0.2.
float AudioSource::EffectiveVolume(float scale) const {
    const float group =
        AudioListener::groupVolume(music ? AudioGroup::Music : AudioGroup::Effects);
    return mute ? 0.0f : std::clamp(volume * scale * group, 0.0f, 1.0f);
}

// The generation must match as well, because a new backend can give the same number to an
// unrelated voice.
bool AudioSource::Alive(VoiceId voice) const {
    return voice != 0 && _generation == AudioBackend::generation() &&
           AudioBackend::Get().IsPlaying(voice);
}

void AudioSource::Prune() {
    std::erase_if(_oneShots, [this](const PlayingVoice& v) { return !Alive(v.id); });
    if (_main.id && !Alive(_main.id)) _main = {};
    // With nothing left to hold the flag must fall, or a later one-shot would read as not playing
    // and Pause would return early.
    if (!_main.id && _oneShots.empty()) _paused = false;
}

void AudioSource::ReportMissing() {
    if (_reportedMissing) return;
    _reportedMissing = true;
    Log::Error("AudioSource on '" + gameObject().name() + "': no clip to play");
}

void AudioSource::Play() {
    if (IsDestroyed() || !isActiveAndEnabled()) return;
    if (!clip || !clip->valid) return ReportMissing();
    IAudioBackend& backend = AudioBackend::Get();
    // These ids belong to a replaced backend, so they are forgotten without a Stop, which could
    // hit voices of the new one.
    if (_generation != AudioBackend::generation()) {
        _main = {};
        _oneShots.clear();
        _generation = AudioBackend::generation();
    }
    // Only the main voice is cut off; one-shots go on sounding over the restarted clip.
    if (_main.id) backend.Stop(_main.id);
    if (_paused)  // playing again releases the one-shots held with the source
        for (auto& v : _oneShots) backend.Pause(v.id, false);
    _paused = false;
    _main = {backend.Play(*clip, EffectiveVolume(1), loop, pitch), 1};
    _appliedVolume = EffectiveVolume(1);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (IsDestroyed() || !isActiveAndEnabled()) return;
    if (!oneShot || !oneShot->valid) return ReportMissing();
    if (_generation != AudioBackend::generation()) {
        _main = {};
        _oneShots.clear();
        _generation = AudioBackend::generation();
    }
    // Sweeping before each addition keeps finished one-shots from piling up.
    Prune();
    // A negative scale counts as 0. The scale is stored with the voice so LateUpdate can work out
    // its volume again.
    float scale = std::max(0.0f, volumeScale);
    VoiceId id = AudioBackend::Get().Play(*oneShot, EffectiveVolume(scale), false, pitch);
    if (id) _oneShots.push_back({id, scale});
}

void AudioSource::Stop() {
    if (_generation == AudioBackend::generation()) {
        IAudioBackend& backend = AudioBackend::Get();
        if (_main.id) backend.Stop(_main.id);
        for (auto& v : _oneShots) backend.Stop(v.id);
    }
    _main = {};
    _oneShots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    // Finished voices must not count as something to hold: pausing after the clip has ended leaves
    // the source unpaused.
    Prune();
    if (_paused || (!_main.id && _oneShots.empty())) return;
    IAudioBackend& backend = AudioBackend::Get();
    if (_main.id) backend.Pause(_main.id, true);
    for (auto& v : _oneShots) backend.Pause(v.id, true);
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused) return;
    if (_generation == AudioBackend::generation()) {
        IAudioBackend& backend = AudioBackend::Get();
        if (_main.id) backend.Pause(_main.id, false);
        for (auto& v : _oneShots) backend.Pause(v.id, false);
    }
    _paused = false;
}

bool AudioSource::isPlaying() const {
    if (_paused) return false;
    if (Alive(_main.id)) return true;
    return std::any_of(_oneShots.begin(), _oneShots.end(),
                       [this](const PlayingVoice& v) { return Alive(v.id); });
}

float AudioSource::time() const {
    return Alive(_main.id) ? static_cast<float>(AudioBackend::Get().Position(_main.id)) : 0.0f;
}

void AudioSource::OnEnable() {
    // Testing clip here lets a source without one be enabled without logging a missing clip.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Stop clears the ids, so running it again after OnDisable, or later in the destructor, has no
    // further effect.
    Stop();
}

void AudioSource::LateUpdate() {
    if (!_main.id && _oneShots.empty()) return;
    float v = EffectiveVolume(1);
    // An unchanged volume ends the frame's work before any backend call. The initial -1 equals no
    // clamped volume, so the first check with a voice from PlayOneShot alone goes through.
    if (v == _appliedVolume) return;
    _appliedVolume = v;
    Prune();
    IAudioBackend& backend = AudioBackend::Get();
    if (_main.id) backend.SetVolume(_main.id, v);
    for (auto& s : _oneShots) backend.SetVolume(s.id, EffectiveVolume(s.scale));
}

static const Register<AudioSource> kAudioSource("AudioSource", [](TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Field("mute", &AudioSource::mute);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("music", &AudioSource::music);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
});

}  // namespace engine
