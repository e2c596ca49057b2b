#pragma once
// Tweener: the base of the tweens (TweenPosition, TweenScale, TweenRotation), after NGUI's
// UITweener. A tween moves a factor between 0 (at `from`) and 1 (at `to`) over `duration`
// seconds, eases it by `curve` and applies the value to the object in Update, with real time
// (ignoreTimeScale, the default: it runs on while the game is paused) or scaled time.
//
// Playing forward runs the factor towards 1, in reverse towards 0, continuing from where it is.
// `delay` waits before the first play and after each ResetToBeginning. Once stops at the end
// and raises onFinished; Loop jumps back to the start; PingPong turns round at each end. A tween
// does nothing until it is played (or playOnStart plays it forward from the start).
//
// Scene JSON (common fields): {"duration": 0.5, "delay": 0, "style": 0, "curve": 1,
//   "ignoreTimeScale": true, "playOnStart": false, "onFinished": [{"target": ..., "method": ...}]}

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Tweener : public Component {
public:
    enum Style { Once = 0, Loop = 1, PingPong = 2 };
    enum Curve { Linear = 0, EaseInOut = 1, BackOut = 2 };

    float duration = 1;           // seconds from one end to the other (0: at once)
    float delay = 0;              // seconds before the first play and after a reset
    int style = Once;             // a Style
    int curve = Linear;           // a Curve
    bool ignoreTimeScale = true;  // real time (runs while paused) instead of game time
    bool playOnStart = false;     // Restart() at Start
    // Raised when a Once tween reaches the end it was playing towards.
    UiEvent<> onFinished;

    // The factor between from (0) and to (1), before easing.
    float tweenFactor() const { return _factor; }
    // Moving (or waiting out its delay) in either direction.
    bool isPlaying() const { return _playing; }
    // Plays towards `to` from the current factor.
    void PlayForward() { Play(true); }
    // Plays towards `from` from the current factor.
    void PlayReverse() { Play(false); }
    // Plays in the given direction from the current factor, enabling the component.
    void Play(bool forward);
    // Jumps to the start of the current direction (0 forward, 1 in reverse) and applies it;
    // the delay applies again. Does not change whether it is playing.
    void ResetToBeginning();
    // Jumps to the start and plays forward.
    void Restart();
    // Plays in the opposite direction from the current factor.
    void Toggle() { Play(!_forward); }
    // Sets the factor and applies the eased value at once, without playing.
    void SetFactor(float factor);

    // Eases a 0..1 factor by curve (back-out overshoots above 1 before settling).
    static float Ease(int curve, float t);

    // Reports an unknown style or curve and a negative duration.
    void Awake() override;
    // Plays from the start when playOnStart is set.
    void Start() override;
    // Advances the factor (after the delay) and applies it.
    void Update() override;

protected:
    // Applies the value at the eased factor (from at 0, to at 1; may lie outside for back-out).
    virtual void Sample(float eased) = 0;

private:
    void Apply() { Sample(Ease(curve, _factor)); }

    float _factor = 0;
    bool _forward = true;
    bool _playing = false;
    bool _begun = false;  // the delay has been scheduled since the last reset
    float _delayLeft = 0;
};

}  // namespace engine
