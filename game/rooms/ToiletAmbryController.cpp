/*
 * Lets the player take one key out of a cupboard. Start decides from the saved key whether the
 * object shows, Update hands a tap to PickUpItem, and the routine named in that call finishes the
 * pick after a delay.
 */
#include "game/rooms/ToiletAmbryController.h"

#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

void ToiletAmbryController::Start() {
    ThisSource = GetComponent<engine::AudioSource>();
    PickClip = engine::Resources::LoadClip(PickUpItem::kPickClip);
    KeyForElectricShield.Find("KeyForElectricShield");
    if (KeyForElectricShield.item)
        KeyForElectricShield.item->SetActive(PlayerPrefs::GetInt(SavedKeys::EP2Item1Picked) == 0);
}

void ToiletAmbryController::Update() {
    // Only a key still hanging there can be tapped (an inactive object has no box).
    if (KeyForElectricShield.Tapped())
        KeyForElectricShield.Begin(*this, ThisSource.Get(), PickClip, "OffKeyForElectricShield");
}

engine::Routine ToiletAmbryController::OffKeyForElectricShield() {
    // EP2Item1Picked stays 0 during this wait and is written only once the object has been
    // removed.
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    KeyForElectricShield.Remove();
    PlayerPrefs::SetInt(SavedKeys::EP2Item1Picked, 1);
    PickUpItem::GiveToInventory(1);
}

static const engine::Register<ToiletAmbryController> kToiletAmbryController(
    "ToiletAmbryController", [](engine::TypeBuilder<ToiletAmbryController>& t) {
        // Must equal the name that Update passes to Begin.
        t.Routine("OffKeyForElectricShield", &ToiletAmbryController::OffKeyForElectricShield);
    });

}  // namespace cellbreak::rooms
