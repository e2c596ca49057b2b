#pragma once
// CodeController: the keypad lock of "HallwaySecureLock" (object "CodeController"), a three-digit
// code, "645". A tap on the lock in the scenery ("CodeItem") opens the close-up panel "Code"
// while the lock is closed ("Code" reads 0); its interface buttons Input0 ... Input9 append a
// digit (with a click) and Exit closes the panel, keeping the digits. With three digits in, the
// keypad judges: the right code plays the true sound, and a second later the panel closes for
// good ("Code" = 1, "HintUsed2" = 1); a wrong one plays the false sound, keeps the digits on the
// display for a second, then clears them. While judging no digit is taken.
//
// Once open, the door "NextScene" shows (with the open picture "Background2" over the closed
// "Background1"), and a press on it moves to "EscapeRoom" through the episode's navigation
// controller (view number 11). `codestate` tells the navigation whether the panel is open.

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"

namespace cellbreak::rooms {

class CodeController : public engine::Component {
public:
    // The code and the view number of "EscapeRoom" in episode 1's navigation.
    static constexpr const char* kCode = "645";
    static constexpr int kEscapeRoomView = 11;

    // The close-up panel ("Code"), the lock in the scenery ("CodeItem"), the display ("CodeText").
    engine::Ref<engine::GameObject> Code;
    engine::Ref<engine::GameObject> CodeItem;
    engine::Ref<engine::Text> CodeText;
    // Digits entered so far, and their number.
    std::string CodeLabel;
    int count = 0;
    // Input blocked while judging; success / failure already handled.
    bool test = false;
    bool check1 = false;
    bool check2 = false;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> ElectronicLockPick, ElectronicLockTrue, ElectronicLockFalse;
    // The door to "EscapeRoom" ("NextScene"), and the closed / open pictures of the view.
    engine::Ref<engine::GameObject> NextScene;
    engine::Ref<engine::GameObject> Background1, Background2;
    // The panel is open (refreshed every frame).
    bool codestate = false;

    // Append one digit (the panel's buttons).
    void Input0() { Input('0'); }
    void Input1() { Input('1'); }
    void Input2() { Input('2'); }
    void Input3() { Input('3'); }
    void Input4() { Input('4'); }
    void Input5() { Input('5'); }
    void Input6() { Input('6'); }
    void Input7() { Input('7'); }
    void Input8() { Input('8'); }
    void Input9() { Input('9'); }
    // Closes the panel; the digits stay.
    void Exit();
    // Right code: 1 s later the panel closes and the lock stays open.
    engine::Routine Win();
    // Wrong code: 1 s later the display clears and digits are taken again.
    engine::Routine Clear();

    void Start() override;
    void Update() override;

private:
    void Input(char digit);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace cellbreak::rooms
