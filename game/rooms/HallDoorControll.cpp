/*
 * Joins a keypad to a door that leads on to the next view. Start and Update run the inherited
 * StartKeypad and UpdateKeypad first; the base judges the digits and calls back KeypadRules,
 * Unlocked and Solved. The two halves meet only in the saved HallDoorIsOpen value: Solved writes
 * it, after which the panel no longer opens and a tap on the door starts the scene change.
 */
#include "game/rooms/HallDoorControll.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/EP2InventoryController.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
constexpr float kDarkSeconds = 0.8f;
constexpr const char* kNextView = "HallRoom";
}  // namespace

const KeypadLock::Rules& HallDoorControll::KeypadRules() const {
    // Static, because the caller gets a reference that must outlive this call. With both flags off
    // the base logs neither result, which leaves the "Win" line to Solved.
    static const Rules rules{kCode, false, false};
    return rules;
}

bool HallDoorControll::Unlocked() const {
    return PlayerPrefs::GetInt(SavedKeys::HallDoorIsOpen) != 0;
}

void HallDoorControll::Start() {
    StartKeypad();
    CalUse = Required("CalUse");
    HallDoorUse = Required("HallDoorUse");
    if (engine::GameObject* dark = engine::GameObject::FindIncludingInactive("DarkEffect"))
        DarkEffect = dark->GetComponent<engine::Animator>();
}

void HallDoorControll::Update() {
    UpdateKeypad();
    if (HallDoorUse && engine::Taps::IsTapped(HallDoorUse.Get()) &&
        PlayerPrefs::GetInt(SavedKeys::HallDoorIsOpen) == 1)
        StartCoroutine("LoadLevelWithDarkEffect");
}

void HallDoorControll::Solved() {
    // Saved before the panel closes, so from here on Unlocked keeps a tap on the keypad from
    // opening it again.
    PlayerPrefs::SetInt(SavedKeys::HallDoorIsOpen, 1);
    PlayerPrefs::SetInt(SavedKeys::HintUsed(5), 1);
    if (auto* inventory = episodes::EP2InventoryController::instance())
        inventory->PhotosOff();
    else
        engine::Log::Error("HallDoorControll: no episode-2 inventory to take the photos from");
    engine::Log::Info("Win");
    if (Code) Code->SetActive(false);
}

engine::Routine HallDoorControll::LoadLevelWithDarkEffect() {
    // A view without the overlay still leads on, only without the darkening.
    if (DarkEffect) DarkEffect->SetBool("dark", true);
    co_await engine::WaitForSeconds(kDarkSeconds);
    if (DarkEffect) DarkEffect->SetBool("dark", false);
    engine::SceneManager::LoadScene(kNextView);
}

static const engine::Register<HallDoorControll> kHallDoorControll(
    "HallDoorControll", [](engine::TypeBuilder<HallDoorControll>& t) {
        t.Base<KeypadLock>();
        // The name must match the string Update passes to StartCoroutine.
        t.Routine("LoadLevelWithDarkEffect", &HallDoorControll::LoadLevelWithDarkEffect);
    });

}  // namespace cellbreak::rooms
