#pragma once
// KeypadLock: the mechanism of the keypad locks (CodeController, HallDoorControll), each with
// its own code, opener and success. A tap on the lock in the scenery (the opener) opens the
// close-up panel "Code" while the lock is closed; its interface buttons Input0 ... Input9
// append a digit (with a click) and Exit closes the panel, keeping the digits. With all digits
// in, the keypad judges once: the right code plays the true sound, and a second later the lock
// does its success; a wrong one plays the false sound, keeps the digits on the display for a
// second, then clears them. While judging no digit is taken; after a success none ever again.
//
// Leaving the view during the winning second ends the routine: nothing is written.

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"

namespace cellbreak::rooms {

class KeypadLock : public engine::Component {
public:
    // The close-up panel ("Code") and its display ("CodeText").
    engine::Ref<engine::GameObject> Code;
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
    // Right code: 1 s later the lock's success.
    engine::Routine Win();
    // Wrong code: 1 s later the display clears and digits are taken again.
    engine::Routine Clear();

protected:
    struct Rules {
        const char* code;   // the digits that open
        bool logWinAtOnce;  // "Win" also when the right code is judged, not only a second later
        bool logLose;       // "Lose" when the wrong digits are cleared
    };
    virtual const Rules& KeypadRules() const = 0;
    // The lock in the scenery, whose tap opens the panel.
    virtual engine::GameObject* Opener() const = 0;
    // The lock is open for good (its saved key).
    virtual bool Unlocked() const = 0;
    // A second after the right code.
    virtual void Solved() = 0;

    // When the view opens: the clips, the panel and its display; the panel closed.
    void StartKeypad();
    // Every frame: the display, the opener, the judgement.
    void UpdateKeypad();
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

private:
    void Input(char digit);
};

}  // namespace cellbreak::rooms
