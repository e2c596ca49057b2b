/*
 * Plays one clip at a time, chosen by matching boolean parameters against the conditions of each
 * state. Parameter changes lead through Repick and Pick to Enter, which rewinds the clock and
 * looks up the objects the tracks drive; Update then advances the clock and writes the sampled
 * values to them. Before Start, parameter changes are only stored, and Start makes the first
 * choice unless Play has already entered a state. Entering writes no values itself: they first
 * appear on the next Update.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

std::string Where(const Component& c) {
    return "Animator on '" + c.gameObject().name() + "': ";
}

}  // namespace

// Only reports content mistakes and changes nothing. An unknown updateMode works as normal time
// because Update compares with UnscaledTime alone.
void Animator::Awake() {
    for (const AnimatorState& s : states)
        for (const auto& [param, value] : s.when)
            if (!parameters.Has(param))
                Log::Error(Where(*this) + "state '" + s.name +
                           "' tests the undeclared parameter '" + param + "' (read as false)");
    if (updateMode != Normal && updateMode != UnscaledTime)
        Log::Error(Where(*this) + "updateMode " + std::to_string(updateMode) +
                   " is not 0 (normal) or 1 (unscaled time); using 0");
}

void Animator::Start() {
    _started = true;
    if (_current < 0) Repick();
}

void Animator::OnEnable() {
    // The first enabling comes before Start, which picks the state itself.
    if (_started && _current >= 0) Enter(_current);
}

float Animator::Duration(const AnimationClip& clip) const {
    return clip.duration > 0 ? clip.duration : 0;
}

// The first state whose conditions all hold wins, so order is priority. A state without conditions
// always holds and hides the ones after it, which makes it a fallback when placed last.
int Animator::Pick() const {
    for (size_t i = 0; i < states.size(); ++i) {
        bool holds = true;
        for (const auto& [param, value] : states[i].when)
            holds = holds && parameters.Get(param) == value;
        if (holds) return static_cast<int>(i);
    }
    return -1;
}

// A state that is already current isn't restarted, but its triggers are still used up. Clearing
// them causes no new pick, so a state entered by a trigger stays until a later pick. With "hit"
// needing a trigger and an unconditional "idle" after it, the trigger enters "hit", and the next
// changed bool leads to "idle".
void Animator::Repick() {
    int next = Pick();
    if (next < 0) return;  // nothing holds: the current state stays
    if (next != _current) Enter(next);
    // Triggers the chosen state needed are used up.
    for (const auto& [param, value] : states[next].when)
        if (value && _triggers.erase(param)) parameters.Set(param, false);
}

void Animator::Enter(int index) {
    _current = index;
    _time = 0;
    _ended = false;
    const AnimationClip& clip = states[index].clip;
    // One slot per track, at the same index. A target that isn't found stays null and ApplyTrack
    // skips it; the others still play.
    _targets.assign(clip.tracks.size(), nullptr);
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const std::string& path = clip.tracks[i].target;
        Transform* t = path.empty() ? &transform() : transform().Find(path);
        // Each state and track pair is reported once, however often the state is entered.
        if (t) {
            _targets[i] = &t->gameObject();
        } else if (_reportedTargets.insert({index, i}).second) {
            Log::Error(Where(*this) + "state '" + states[index].name + "' animates '" + path +
                       "', which is not a child of it");
        }
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (!parameters.Has(name)) {
        Log::Error(Where(*this) + "no parameter '" + std::string(name) + "'");
        return;
    }
    // An unchanged value stops here, so setting the same bool every frame neither picks again nor
    // uses up triggers.
    if (parameters.Get(name) == value) return;
    parameters.Set(name, value);
    // Setting a pending trigger to false also withdraws it.
    if (!value) _triggers.erase(std::string(name));
    if (_started) Repick();
}

bool Animator::GetBool(std::string_view name) const {
    if (!parameters.Has(name))
        Log::Error(Where(*this) + "no parameter '" + std::string(name) + "'");
    return parameters.Get(name);
}

// Picks even when the trigger is already set. If no chosen state needs it, it stays pending for
// later picks.
void Animator::SetTrigger(std::string_view name) {
    if (!parameters.Has(name)) {
        Log::Error(Where(*this) + "no parameter '" + std::string(name) + "'");
        return;
    }
    parameters.Set(name, true);
    _triggers.emplace(name);
    if (_started) Repick();
}

// Touches only a pending trigger, so a parameter made true through SetBool keeps its value. No new
// state is picked.
void Animator::ResetTrigger(std::string_view name) {
    if (auto it = _triggers.find(name); it != _triggers.end()) {
        _triggers.erase(it);
        parameters.Set(name, false);
    }
}

// Ignores the conditions and restarts the state even if it is current. The choice isn't locked: a
// later parameter change can pick another state.
bool Animator::Play(std::string_view stateName) {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) {
            Enter(static_cast<int>(i));
            return true;
        }
    Log::Error(Where(*this) + "no state '" + std::string(stateName) + "'");
    return false;
}

std::string Animator::currentState() const {
    return _current >= 0 ? states[_current].name : std::string();
}

// Passes 1 while looping, because the clock isn't wrapped: 0.75 s into a 0.3 s loop gives 2.5. A
// clip without length counts as finished.
float Animator::normalizedTime() const {
    if (_current < 0) return 0;
    float d = Duration(states[_current].clip);
    if (d <= 0) return 1;
    return _time / d;
}

bool Animator::isPlaying() const {
    return _current >= 0 && (states[_current].clip.loop || !_ended);
}

void Animator::Update() {
    // Once a clip has ended nothing more is written, so other code can change the animated values
    // until a state is entered again.
    if (_current < 0 || _ended) return;
    _time += updateMode == UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Apply();
}

void Animator::Apply() {
    const AnimationClip& clip = states[_current].clip;
    float d = Duration(clip);
    float t;
    if (clip.loop && d > 0) {
        // A clock of 0.75 in a 0.3 s loop samples at 0.15.
        t = std::fmod(_time, d);
    } else {
        // Clamping makes the last write land exactly on the end: a step from 0.29 to 0.306 in a
        // 0.3 s clip samples 0.3. A clip of length 0 is applied once, at time 0.
        if (_time >= d) {
            _time = d;
            _ended = true;
        }
        t = _time;
    }
    // Tracks run in order, so of two that drive the same property of one object the later one
    // wins.
    for (size_t i = 0; i < clip.tracks.size(); ++i)
        ApplyTrack(i, AnimationClip::Sample(clip.tracks[i], t));
}

void Animator::ApplyTrack(size_t track, float v) {
    GameObject* obj = track < _targets.size() ? _targets[track].Get() : nullptr;
    if (!obj) return;
    Transform& t = obj->transform();
    // Read anew for each track, so one that sets a single axis keeps what earlier tracks wrote to
    // the others.
    Vec3 p = t.localPosition(), s = t.localScale();
    switch (states[_current].clip.tracks[track].property) {
        case AnimationClip::Property::Alpha: {
            bool any = false;
            for (auto* sr : obj->GetComponents<SpriteRenderer>()) sr->SetAlpha(v), any = true;
            for (auto* g : obj->GetComponents<Graphic>()) g->SetAlpha(v), any = true;
            // The group is used only when the object has no renderer or graphic of its own, so
            // alpha isn't applied twice.
            if (!any)
                if (auto* group = obj->GetComponent<CanvasGroup>()) group->alpha = v;
            break;
        }
        case AnimationClip::Property::PosX:
            t.SetLocalPosition({v, p.y, p.z});
            break;
        case AnimationClip::Property::PosY:
            t.SetLocalPosition({p.x, v, p.z});
            break;
        case AnimationClip::Property::PosZ:
            t.SetLocalPosition({p.x, p.y, v});
            break;
        case AnimationClip::Property::ScaleX:
            t.SetLocalScale({v, s.y, s.z});
            break;
        case AnimationClip::Property::ScaleY:
            t.SetLocalScale({s.x, v, s.z});
            break;
        case AnimationClip::Property::Rotation:
            t.SetLocalRotation(v);
            break;
        case AnimationClip::Property::Active:
            obj->SetActive(v >= 0.5f);
            break;
    }
}

static const Register<Animator> kAnimator("Animator", [](TypeBuilder<Animator>& t) {
    t.Field("parameters", &Animator::parameters);
    t.Field("states", &Animator::states);
    t.Field("updateMode", &Animator::updateMode);
});

}  // namespace engine
