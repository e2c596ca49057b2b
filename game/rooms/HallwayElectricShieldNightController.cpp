/*
 * Runs a three-switch puzzle whose attempt lives in TouchCount and TouchString. Update turns each
 * tap into a digit and calls Check, which either resets everything through Clear or lights the
 * switches pressed so far. The third right press starts InputOk, which saves the repair. The
 * scenery is not touched there: Update reads the saved value each frame and changes the arrows and
 * the background from it.
 */
#include "game/rooms/HallwayElectricShieldNightController.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/EP2InventoryController.h"
#include "game/episodes/TapFeedback.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/PauseGameControll.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
constexpr float kRepairSeconds = 1.0f;
const engine::Vec3 kShown{0, 0, 0};
// The close-up is hidden by moving it 100 units down, not by deactivating it, so its active flag
// stays as it was.
const engine::Vec3 kHidden{0, -100, 0};

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void HallwayElectricShieldNightController::Start() {
    ThisSource = GetComponent<engine::AudioSource>();
    SwitchClip = engine::Resources::LoadClip("Chapter2/Sound/Switch");
    // Several of these are inactive when the view opens: looked up among inactive ones too.
    ElectricShield = Required("ElectricShield");
    Exit = Required("Exit");
    Button1Down = Required("Button1Down");
    Button2Down = Required("Button2Down");
    Button3Down = Required("Button3Down");
    Button1Up = Required("Button1Up");
    Button2Up = Required("Button2Up");
    Button3Up = Required("Button3Up");
    Background1 = Required("Background1");
    Background2 = Required("Background2");
    ShieldMoveLeft = Required("ShieldMoveLeft");
    ShieldMoveRight = Required("ShieldMoveRight");
    // The arrows start hidden whatever was saved; the first Update shows them again if the shield
    // is already repaired.
    SetActive(ShieldMoveLeft, false);
    SetActive(ShieldMoveRight, false);
    Hide();
    // Must follow the lookups above, since it sets the switch objects through those references and
    // skips empty ones.
    Clear();
}

void HallwayElectricShieldNightController::Show() {
    if (ElectricShield) ElectricShield->transform().SetPosition(kShown);
    shell::PauseGameControll::HideRemark();  // the bubble would lie over the close-up
}

void HallwayElectricShieldNightController::Hide() {
    if (ElectricShield) ElectricShield->transform().SetPosition(kHidden);
}

// Count and string are emptied together because Check compares the string with a prefix of the
// order whose length is the count.
void HallwayElectricShieldNightController::Clear() {
    TouchCount = 0;
    TouchString.clear();
    for (const auto* up : {&Button1Up, &Button2Up, &Button3Up}) SetActive(*up, false);
    for (const auto* down : {&Button1Down, &Button2Down, &Button3Down}) SetActive(*down, true);
}

// Takes 1 to 3 and uses number - 1 as the array index, without a range check. Calling it again for
// a switch that is already on changes nothing.
void HallwayElectricShieldNightController::SwitchOn(int number) {
    const engine::Ref<engine::GameObject>* up[] = {&Button1Up, &Button2Up, &Button3Up};
    const engine::Ref<engine::GameObject>* down[] = {&Button1Down, &Button2Down, &Button3Down};
    SetActive(*up[number - 1], true);
    SetActive(*down[number - 1], false);
}

void HallwayElectricShieldNightController::Check() {
    // Presses after the third right one, during the wait in InputOk, raise the count above 3 and
    // end here, so the repair is not started twice.
    if (TouchCount < 1 || TouchCount > 3) return;
    // Compares with only as much of the order as has been pressed, so a mistake shows at once.
    // After two presses the expected text is "31": the attempt "31" goes on, while "32" is cleared
    // without waiting for a third press.
    const std::string expected(kOrder, static_cast<size_t>(TouchCount));
    if (TouchString != expected) {
        if (TouchCount == 3) engine::Log::Info("Not 825");
        Clear();
        return;
    }
    if (ThisSource) {
        ThisSource->clip = SwitchClip;
        ThisSource->Play();
    }
    // Goes through the whole prefix, not just the newest digit: at "31" it sets switch 3 again and
    // then switch 1.
    for (char c : expected) SwitchOn(c - '0');
    if (TouchCount == 3) StartCoroutine("InputOk");
}

void HallwayElectricShieldNightController::Update() {
    const int repaired = PlayerPrefs::GetInt(SavedKeys::HallwayElectricShieldNight);
    // Any other saved value leaves the arrows and the pictures as they are.
    if (repaired == 0 || repaired == 1) {
        SetActive(ShieldMoveLeft, repaired == 1);
        SetActive(ShieldMoveRight, repaired == 1);
        ApplyOpenPicture(Background1.Get(), Background2.Get(), repaired);
    }

    if (Exit && engine::Taps::IsTapped(Exit.Get())) Hide();

    if (ElectricShield && ElectricShield->activeSelf()) {
        const engine::Ref<engine::GameObject>* down[] = {&Button1Down, &Button2Down, &Button3Down};
        for (int n = 1; n <= 3; ++n) {
            if (!*down[n - 1] || !engine::Taps::IsTapped(down[n - 1]->Get())) continue;
            ++TouchCount;
            // Stores the switch number as a character, so switch 3 adds '3' and the string can be
            // compared with kOrder directly.
            TouchString += static_cast<char>('0' + n);
            Check();
        }
    }
}

engine::Routine HallwayElectricShieldNightController::InputOk() {
    // Nothing is saved until this second has passed, so the repair counts only if the routine gets
    // to its end.
    co_await engine::WaitForSeconds(kRepairSeconds);
    episodes::TapFeedback::Celebrate(ElectricShield.Get());
    Hide();
    PlayerPrefs::SetInt(SavedKeys::HintUsed(3), 1);
    PlayerPrefs::SetInt(SavedKeys::HallwayElectricShieldNight, 1);
    // The value 2 marks the key as used up, as distinct from 0, not yet picked.
    PlayerPrefs::SetInt(SavedKeys::EP2Item1Picked, 2);
    if (engine::GameObject* key = engine::GameObject::Find("Item1")) key->SetActive(false);
    // The key is gone from the panel: it must not stay in the hand with its marker shown.
    auto* inventory = episodes::EP2InventoryController::instance();
    // Clears the hand only if it holds item 1; another item selected during the wait stays
    // selected.
    if (inventory && inventory->Target && inventory->Target.Get() == inventory->Item(1))
        inventory->ClearSelection();
}

static const engine::Register<HallwayElectricShieldNightController>
    kHallwayElectricShieldNightController(
        "HallwayElectricShieldNightController",
        [](engine::TypeBuilder<HallwayElectricShieldNightController>& t) {
            t.Method("Show", &HallwayElectricShieldNightController::Show);
            t.Method("Hide", &HallwayElectricShieldNightController::Hide);
            t.Method("Clear", &HallwayElectricShieldNightController::Clear);
            t.Method("Check", &HallwayElectricShieldNightController::Check);
            t.Routine("InputOk", &HallwayElectricShieldNightController::InputOk);
        });

}  // namespace cellbreak::rooms
