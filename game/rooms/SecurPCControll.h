#pragma once
// SecurPCControll: the view "SecurPC", the security computer. A press on the computer
// ("ScreenInput") while it is unsolved ("SecretaryRoom" reads 0) brings up its screen ("Screen")
// 0.3 s later with ten buttons "B1" ... "B10" and a countdown of ten seconds. Each button tapped
// in its turn turns green; a button out of turn turns red and shows "Error" at once. When the ten
// seconds are over the run is judged: all ten in turn shows "Open" and solves the computer
// ("SecretaryRoom" = 1, the secretary's door opens), anything less shows "Error". Two seconds
// after a result the screen closes with its buttons white again.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace cellbreak::rooms {

class SecurPCControll : public engine::Component {
public:
    static constexpr int kButtons = 10;
    static constexpr float kSeconds = 10.0f;

    engine::Ref<engine::GameObject> ScreenInput, Screen, Error, Open;
    engine::Ref<engine::GameObject> B[kButtons];  // "B1" ... "B10"
    // Buttons tapped in turn so far (0 to 10).
    int count = 0;
    // Seconds left on the screen, and whether the countdown runs.
    float Timer = 0;
    bool TimerON = false;

    // 0.3 s, then the screen with a fresh run.
    engine::Routine ShowScreen();
    // 2 s after a result: the screen closes.
    engine::Routine Clear();
    void Win();
    void Lose();

    void Start() override;
    void Update() override;

private:
    bool _screenComing = false;
};

}  // namespace cellbreak::rooms
