/*
 * Advances a linear factor each frame and hands its eased value to the subclass through Sample.
 * Easing never feeds back into the stored factor, so direction can change midway. Play only sets
 * state; the movement happens in Update.
 */
#include "engine/tween/Tweener.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace engine {

float Tweener::Ease(int curve, float t) {
    t = Mathf::Clamp01(t);
    switch (curve) {
        case EaseInOut: {
            constexpr float kTwoPi = 2 * Mathf::PI;
            // The slope is zero at both ends; t = 0.25 gives about 0.09.
            return t - std::sin(t * kTwoPi) / kTwoPi;
        }
        case BackOut: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        default:
            return t;
    }
}

void Tweener::Awake() {
    std::string at = typeName() + " on '" + gameObject().name() + "': ";
    // These checks only log: a bad style later runs as Once in Update, and a bad curve as linear
    // in Ease.
    if (style < Once || style > PingPong)
        Log::Error(at + "style " + std::to_string(style) +
                   " is not 0 (once), 1 (loop) or 2 (ping-pong); using 0");
    if (curve < Linear || curve > BackOut)
        Log::Error(at + "curve " + std::to_string(curve) +
                   " is not 0 (linear), 1 (ease in-out) or 2 (back out); using 0");
    if (duration < 0) Log::Error(at + "duration must not be negative; it ends at once");
}

void Tweener::Start() {
    if (playOnStart) Restart();
}

void Tweener::Play(bool forward) {
    _forward = forward;
    _playing = true;
    // Reversing midway does not wait again, since the delay is scheduled once per reset.
    if (!_begun) {
        _begun = true;
        _delayLeft = delay;
    }
    if (!enabled()) SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    _factor = _forward ? 0.0f : 1.0f;
    // A running tween starts its delay here; a stopped one leaves that to the next Play.
    _begun = _playing;
    _delayLeft = _playing ? delay : 0;
    Apply();
}

void Tweener::Restart() {
    // Must precede the reset, which picks end 0 or 1 by direction.
    _forward = true;
    ResetToBeginning();
    Play(true);
}

void Tweener::SetFactor(float factor) {
    _factor = Mathf::Clamp01(factor);
    Apply();
}

void Tweener::Update() {
    if (!_playing) return;
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (_delayLeft > 0) {
        _delayLeft -= dt;
        if (_delayLeft > 0) return;
        dt = -_delayLeft;  // the part of this frame after the delay
        _delayLeft = 0;
    }
    float step = duration > 0 ? dt / duration : 1.0f;
    _factor += _forward ? step : -step;
    bool finished = false;
    if (style == Loop) {
        // Keeps the overshoot: 1.25 becomes 0.25, and -0.25 in reverse becomes 0.75. Exactly 1
        // stays for this frame.
        if (_factor > 1 || _factor < 0) _factor -= std::floor(_factor);
    } else if (style == PingPong) {
        // Each pass reflects at one end, so 1.25 becomes 0.75 moving back. The limit bounds the
        // work when a step spans many lengths; the clamp below handles the rest.
        for (int i = 0; i < 8 && (_factor > 1 || _factor < 0); ++i) {
            if (_factor > 1) {
                _factor = 2 - _factor;
                _forward = false;
            } else {
                _factor = -_factor;
                _forward = true;
            }
        }
        _factor = Mathf::Clamp01(_factor);
    } else if (_forward ? _factor >= 1 : _factor <= 0) {
        _factor = _forward ? 1.0f : 0.0f;
        finished = true;
    }
    Apply();
    if (finished) {
        // Cleared before the event so that a handler can play the tween again without being
        // overridden.
        _playing = false;
        onFinished.Invoke(*this);
    }
}

static const Register<Tweener> kTweener("Tweener", [](TypeBuilder<Tweener>& t) {
    t.Field("duration", &Tweener::duration);
    t.Field("delay", &Tweener::delay);
    t.Field("style", &Tweener::style);
    t.Field("curve", &Tweener::curve);
    t.Field("ignoreTimeScale", &Tweener::ignoreTimeScale);
    t.Field("playOnStart", &Tweener::playOnStart);
    t.Field("onFinished", &Tweener::onFinished);
    t.Method("PlayForward", &Tweener::PlayForward);
    t.Method("PlayReverse", &Tweener::PlayReverse);
    t.Method("ResetToBeginning", &Tweener::ResetToBeginning);
    t.Method("Restart", &Tweener::Restart);
    t.Method("Toggle", &Tweener::Toggle);
});

}  // namespace engine
