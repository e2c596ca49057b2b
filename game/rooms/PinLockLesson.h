#pragma once
// PinLockLesson: the pin lock shows its rule once, the first time its close-up opens (the
// player's preferences remember it across runs, not the saved game).
// A hand takes a pin slowly up to its window (a ghost of the pin that turns green there; the
// real pin stays where it is), lets go, then taps the dart, and fades; about three seconds of
// real time. Any press or a pause ends it at once, so it never stands in the player's way. It
// is drawn over the close-up and the interface and takes no taps; it logs "Pin lock lesson" when it
// starts.
//
// Does not: move a pin, set one, or write any key.

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/RenderList.h"
#include "engine/resources/Resources.h"

namespace cellbreak::rooms {

class PinLockLesson {
public:
    static constexpr float kSeconds = 3.0f;

    PinLockLesson() = default;
    PinLockLesson(const PinLockLesson&) = delete;
    PinLockLesson& operator=(const PinLockLesson&) = delete;
    ~PinLockLesson();

    // Starts the lesson with `pin` rising to local height windowY, then `dart`, unless it has
    // been shown before (in this run or, by the player's preferences, in an earlier one).
    void Begin(engine::GameObject* pin, float windowY, engine::GameObject* dart);
    // One frame: ends the lesson on a press or when its time is over.
    void Step();
    // The lesson is showing.
    bool playing() const { return _playing; }
    // Forgets that the lesson was shown (a new game in the same run, tests).
    static void ForgetShown();

private:
    static void Draw(std::vector<engine::DrawItem>& items);
    void End();

    engine::Ref<engine::GameObject> _pin, _dart;
    float _windowY = 0;
    double _start = 0;
    long long _startFrame = 0;
    bool _playing = false;
    std::shared_ptr<engine::Sprite> _hand;
};

}  // namespace cellbreak::rooms
