/*
 * Runs a timed button sequence: Update turns a press on the computer into the ShowScreen routine,
 * counts down the run and reads the button taps. ShowScreen resets count, Timer and TimerON, the
 * state that the later frames work on. A result goes through Win or Lose, and both start Clear to
 * shut the screen. The saved SecretaryRoom key blocks new runs once it is no longer 0.
 */
#include "game/rooms/SecurPCControll.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/TapFeedback.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/PauseGameControll.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
constexpr float kScreenDelay = 0.3f;
constexpr float kResultSeconds = 2.0f;
const engine::Color kGreen{9 / 255.0f, 1, 0, 1};
const engine::Color kRed{1, 0, 0, 1};

// The helpers accept an empty reference, so an object that Start did not find is skipped and the
// rest keeps working.
void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
void Colour(const engine::Ref<engine::GameObject>& obj, engine::Color c) {
    if (auto* sr = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr) sr->color = c;
}
bool ActiveSelf(const engine::Ref<engine::GameObject>& obj) {
    return obj && obj->activeSelf();
}
}  // namespace

void SecurPCControll::Start() {
    ScreenInput = Required("ScreenInput");
    Screen = Required("Screen");
    Error = Required("Error");
    Open = Required("Open");
    // The array counts from 0 and the names from 1: B[0] holds "B1" and B[9] holds "B10".
    for (int k = 0; k < kButtons; ++k) B[k] = Required(("B" + std::to_string(k + 1)).c_str());
    SetActive(Error, false);
    SetActive(Open, false);
    SetActive(Screen, false);
}

void SecurPCControll::Update() {
    // The computer takes a press without the pause test (as it always has); a press while the
    // screen is already coming up does not start a second run over the first.
    if (ScreenInput && !ActiveSelf(Screen) && !_screenComing && engine::Taps::PressedThisFrame() &&
        engine::Taps::Contains(ScreenInput.Get(), engine::Taps::PointerWorld()) &&
        PlayerPrefs::GetInt(SavedKeys::SecretaryRoom) == 0) {
        // Screen stays inactive during the 0.3 s delay, so this flag covers the gap until
        // ShowScreen clears it.
        _screenComing = true;
        StartCoroutine("ShowScreen");
    }

    if (TimerON) {
        Timer -= engine::Time::deltaTime();
        // Ten correct taps do not end the run early; count is judged only when the time has run
        // out.
        if (Timer <= 0) {
            if (count == kButtons) {
                SetActive(Open, true);
                Win();
            } else {
                SetActive(Error, true);
                Lose();
            }
            TimerON = false;
        }
    }

    if (!ActiveSelf(Screen)) return;
    for (int k = 1; k <= kButtons; ++k) {
        const engine::Ref<engine::GameObject>& button = B[k - 1];
        if (!button || !engine::Taps::IsTapped(button.Get())) continue;
        // With count = 3 only button 4 passes (k - 1 = 3) and count becomes 4. Button 2, already
        // green, would turn red, and count would stay 3.
        if (count == k - 1) {
            count = k;
            Colour(button, kGreen);
        } else {
            Colour(button, kRed);
            Lose();
        }
    }
}

engine::Routine SecurPCControll::ShowScreen() {
    co_await engine::WaitForSeconds(kScreenDelay);
    _screenComing = false;
    SetActive(Screen, true);
    shell::PauseGameControll::HideRemark();  // the bubble would hide buttons of the run
    SetActive(Error, false);
    SetActive(Open, false);
    // A new run must start from zero here, because Clear resets only the colours and the screen,
    // not count.
    count = 0;
    Timer = kSeconds;
    TimerON = true;
}

void SecurPCControll::Lose() {
    SetActive(Error, true);
    StartCoroutine("Clear");
}

void SecurPCControll::Win() {
    SetActive(Open, true);
    StartCoroutine("Clear");
    // Saved at once rather than after Clear's two seconds, so the result does not depend on that
    // routine finishing.
    PlayerPrefs::SetInt(SavedKeys::SecretaryRoom, 1);
    episodes::TapFeedback::Celebrate(Open.Get());
    engine::Log::Info("Win");
}

engine::Routine SecurPCControll::Clear() {
    co_await engine::WaitForSeconds(kResultSeconds);
    // Closes only while a result is showing; ShowScreen hides both signs when it begins a run.
    if (ActiveSelf(Error) || ActiveSelf(Open)) {
        for (const auto& button : B) Colour(button, engine::Color::white());
        SetActive(Screen, false);
    }
}

// StartCoroutine is given "ShowScreen" and "Clear" as text, so these names must stay equal to the
// strings used above.
static const engine::Register<SecurPCControll> kSecurPCControll(
    "SecurPCControll", [](engine::TypeBuilder<SecurPCControll>& t) {
        t.Method("Win", &SecurPCControll::Win);
        t.Method("Lose", &SecurPCControll::Lose);
        t.Routine("ShowScreen", &SecurPCControll::ShowScreen);
        t.Routine("Clear", &SecurPCControll::Clear);
    });

}  // namespace cellbreak::rooms
