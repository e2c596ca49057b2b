#pragma once
// HallDoorControll: the keypad lock of the hall door (view "HallDoor"), a six-digit code,
// "283427", on the KeypadLock mechanism. A tap on the keypad in the scenery ("CalUse") opens the
// panel while "HallDoorIsOpen" reads 0; a second after the right code the door is open for good
// ("HallDoorIsOpen" = 1, "HintUsed5" = 1, the photos of the code used up, "Win" logged, the panel
// closed); wrong digits are cleared silently.
//
// Once open, a tap on the door ("HallDoorUse") darkens the screen with the view's own overlay
// ("DarkEffect", when the view has one) and 0.8 s later loads "HallRoom", without an ad.

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/rooms/KeypadLock.h"

namespace cellbreak::rooms {

class HallDoorControll : public KeypadLock {
public:
    static constexpr const char* kCode = "283427";

    // The keypad in the scenery ("CalUse") and the door ("HallDoorUse").
    engine::Ref<engine::GameObject> CalUse;
    engine::Ref<engine::GameObject> HallDoorUse;
    // The darkening overlay ("DarkEffect"); may be absent.
    engine::Ref<engine::Animator> DarkEffect;

    // Darkens for 0.8 s and loads "HallRoom".
    engine::Routine LoadLevelWithDarkEffect();

    void Start() override;
    void Update() override;

protected:
    const Rules& KeypadRules() const override;
    engine::GameObject* Opener() const override { return CalUse.Get(); }
    bool Unlocked() const override;
    void Solved() override;
};

}  // namespace cellbreak::rooms
