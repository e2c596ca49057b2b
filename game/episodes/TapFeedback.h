#pragma once
// TapFeedback: every press in a game view gets an answer the player can see or hear.
//
//   any press              a small ripple where it lands (interface included)
//   a press on the game that nothing answered (no tap test, sprite test or collider took it,
//   no interface element lies there)
//                          a short dull "nothing there" sound
//   the selected item pressed on an object that some use of the inventory names, but that
//   use did not take it (the item does not fit, or not yet)
//                          the item shakes in the panel and a dull sound plays
//   a use of the inventory took the press (the rope cut, a screw out, the dart in the lock)
//   or two items were crafted, or a view calls Celebrate (a lock opening, a safe)
//                          a short bright sound and a brief sparkle where it happened
//
// It reads what happened in the frame after every Update (LateUpdate): the one tap test's
// record (engine::Taps::HitThisFrame) and the episode inventory's own account of the frame.
// Effects run in real time and end by themselves, so the view goes still again; nothing is
// answered while the game is paused or a window covers it, except by the ripple.
//
// It lives on the pause controller, which every game view of the three episodes has. Does not:
// change any key, any tap's outcome or the time scale; the shaken item ends where it was.

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RenderList.h"
#include "engine/resources/Resources.h"

namespace cellbreak::episodes {

class TapFeedback : public engine::Component {
public:
    // Seconds of real time each effect lasts.
    static constexpr float kRippleSeconds = 0.35f;
    static constexpr float kSparkleSeconds = 0.5f;
    static constexpr float kShakeSeconds = 0.3f;

    // What the last answered press got; each answer is also logged ("Feedback: nothing there",
    // "Feedback: item does not fit", "Feedback: success").
    enum class Answer { None, Nothing, WrongItem, Success };

    // The source the feedback sounds play on (its own object's).
    engine::Ref<engine::AudioSource> ThisSource;

    // A success that no press of the inventory made (a lock opening, a safe): the bright
    // sound and a sparkle on `where` (its sprite's or interface box's middle; the pointer when
    // null or boxless). Nothing when no feedback component lives.
    static void Celebrate(const engine::GameObject* where);
    // An effect is still playing.
    bool playing() const;
    // The answer of the last press (None until one is answered).
    Answer lastAnswer() const { return _last; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Effect {
        enum class Kind { Ripple, Sparkle } kind;
        engine::Vec2 at;  // screen pixels, top-left origin
        double start;
    };
    static void Draw(std::vector<engine::DrawItem>& items);
    void Respond(Answer answer, const std::shared_ptr<engine::AudioClip>& clip);
    void StepShake(double now);
    void EndShake();

    std::vector<Effect> _effects;
    engine::Ref<engine::GameObject> _shaken;
    engine::Vec3 _shakenHome;
    double _shakeStart = 0;
    Answer _last = Answer::None;
    std::shared_ptr<engine::Sprite> _ripple, _sparkle;
    std::shared_ptr<engine::AudioClip> _nothingClip, _wrongClip, _successClip;
};

}  // namespace cellbreak::episodes
