#pragma once
// CodeController: the keypad lock of "HallwaySecureLock" (object "CodeController"), a three-digit
// code, "645", on the KeypadLock mechanism. A tap on the lock in the scenery ("CodeItem") opens
// the panel while "Code" reads 0; a second after the right code the panel closes for good
// ("Code" = 1, "HintUsed2" = 1, "Win" logged at the judgement and again then); a wrong code is
// cleared with "Lose".
//
// Once open, the door "NextScene" shows (with the open picture "Background2" over the closed
// "Background1"), and a press on it moves to "EscapeRoom" through the episode's navigation
// controller (view number 11). `codestate` tells the navigation whether the panel is open.

#include "engine/core/GameObject.h"
#include "game/rooms/KeypadLock.h"

namespace cellbreak::rooms {

class CodeController : public KeypadLock {
public:
    // The code and the view number of "EscapeRoom" in episode 1's navigation.
    static constexpr const char* kCode = "645";
    static constexpr int kEscapeRoomView = 11;

    // The lock in the scenery ("CodeItem").
    engine::Ref<engine::GameObject> CodeItem;
    // The door to "EscapeRoom" ("NextScene"), and the closed / open pictures of the view.
    engine::Ref<engine::GameObject> NextScene;
    engine::Ref<engine::GameObject> Background1, Background2;
    // The panel is open (refreshed every frame).
    bool codestate = false;

    void Start() override;
    void Update() override;

protected:
    const Rules& KeypadRules() const override;
    engine::GameObject* Opener() const override { return CodeItem.Get(); }
    bool Unlocked() const override;
    void Solved() override;
};

}  // namespace cellbreak::rooms
