/*
 * Collects digits, judges them once there are as many as the code has, and reports success through
 * Solved. A derived class calls StartKeypad once and UpdateKeypad every frame, and supplies the
 * rules, the opener and the unlocked state. The flag test blocks input from the judging on, while
 * check1 and check2 keep one verdict from starting its routine twice. Win leads to Solved; Clear
 * makes the pad ready for another try.
 */
#include "game/rooms/KeypadLock.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "game/episodes/TapFeedback.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/CloseUps.h"
#include "game/shell/PauseGameControll.h"

namespace cellbreak::rooms {

namespace {
constexpr float kJudgeSeconds = 1.0f;
}  // namespace

void KeypadLock::StartKeypad() {
    ElectronicLockPick = engine::Resources::LoadClip("Chapter1/Sound/ElectronicLockPick");
    ElectronicLockTrue = engine::Resources::LoadClip("Chapter1/Sound/ElectronicLockTrue");
    ElectronicLockFalse = engine::Resources::LoadClip("Chapter1/Sound/ElectronicLockFalse");
    ThisSource = GetComponent<engine::AudioSource>();
    // The panel is inactive when the view opens: looked up among inactive objects too.
    Code = Required("Code");
    if (engine::GameObject* text = Required("CodeText"))
        CodeText = text->GetComponent<engine::Text>();
    if (Code) Code->SetActive(false);
    // Hands over a test for whether the panel is open and a way to close it; both work on this
    // object's current state when called.
    shell::CloseUps::Add(
        this, [this] { return Code && Code->activeSelf(); }, [this] { Exit(); });
}

void KeypadLock::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!ThisSource) return;
    ThisSource->clip = clip;
    ThisSource->Play();
}

void KeypadLock::Input(char digit) {
    // Digits are refused while a verdict is pending. After a wrong code Clear lifts the block;
    // after the right one it stays.
    if (test) return;
    Play(ElectronicLockPick);
    CodeLabel += digit;
    ++count;
}

void KeypadLock::Exit() {
    // Only hides the panel. Digits already typed stay in CodeLabel and count, so a reopened panel
    // goes on from them.
    if (Code) Code->SetActive(false);
}

void KeypadLock::UpdateKeypad() {
    const Rules& rules = KeypadRules();
    // Copied before the judging below, so the text includes the last digit when the verdict sound
    // starts.
    if (Code && Code->activeSelf() && CodeText) CodeText->text = CodeLabel;

    engine::GameObject* opener = Opener();
    if (opener && Code && engine::Taps::IsTapped(opener) && !Unlocked()) {
        Code->SetActive(true);
        shell::PauseGameControll::HideRemark();  // the bubble would hide the lowest keys
    }

    // Judging waits for the full length: with a six-digit code nothing happens at five digits, and
    // the sixth brings count to 6 and passes. A closed panel is not judged.
    if (Code && Code->activeSelf() && count >= static_cast<int>(std::strlen(rules.code))) {
        test = true;
        if (CodeLabel == rules.code && !check1) {
            check1 = true;
            Play(ElectronicLockTrue);
            episodes::TapFeedback::Celebrate(Code.Get());
            if (rules.logWinAtOnce) engine::Log::Info("Win");
            StartCoroutine("Win");
            // With count back at 0 the length test fails in later frames, so the right code is
            // judged once even though CodeLabel still holds it.
            count = 0;
        }
        if (CodeLabel != rules.code && !check2) {
            // Unlike the branch above, count is left for Clear to reset; until that has run, this
            // flag prevents a second start.
            check2 = true;
            Play(ElectronicLockFalse);
            StartCoroutine("Clear");
        }
    }
}

// CodeLabel is not emptied, so the right code stays on display for the second before Solved runs.
engine::Routine KeypadLock::Win() {
    check1 = false;
    count = 0;
    co_await engine::WaitForSeconds(kJudgeSeconds);
    Solved();
}

engine::Routine KeypadLock::Clear() {
    check2 = false;
    count = 0;
    co_await engine::WaitForSeconds(kJudgeSeconds);
    // The wrong digits stay visible during the wait and are wiped only now; test is released last,
    // so new input starts from an empty label.
    CodeLabel.clear();
    if (KeypadRules().logLose) engine::Log::Info("Lose");
    count = 0;
    test = false;
}

static const engine::Register<KeypadLock> kKeypadLock("KeypadLock",
                                                      [](engine::TypeBuilder<KeypadLock>& t) {
                                                          t.Method("Input0", &KeypadLock::Input0);
                                                          t.Method("Input1", &KeypadLock::Input1);
                                                          t.Method("Input2", &KeypadLock::Input2);
                                                          t.Method("Input3", &KeypadLock::Input3);
                                                          t.Method("Input4", &KeypadLock::Input4);
                                                          t.Method("Input5", &KeypadLock::Input5);
                                                          t.Method("Input6", &KeypadLock::Input6);
                                                          t.Method("Input7", &KeypadLock::Input7);
                                                          t.Method("Input8", &KeypadLock::Input8);
                                                          t.Method("Input9", &KeypadLock::Input9);
                                                          t.Method("Exit", &KeypadLock::Exit);
                                                          // UpdateKeypad starts these two routines by name, so
                                                          // the strings must match the ones used there.
                                                          t.Routine("Win", &KeypadLock::Win);
                                                          t.Routine("Clear", &KeypadLock::Clear);
                                                      });

}  // namespace cellbreak::rooms
