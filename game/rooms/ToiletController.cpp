/*
 * Lets the player pick up the dart. Update sets its visibility from the saved key in each frame
 * and starts the pick, which OffAnim completes after the delay.
 */
#include "game/rooms/ToiletController.h"

#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

void ToiletController::Start() {
    ThisSource = GetComponent<engine::AudioSource>();
    PickClip = engine::Resources::LoadClip(PickUpItem::kPickClip);
    Dart.Find("Dart");
}

void ToiletController::Update() {
    Dart.ShowByKey(PlayerPrefs::GetInt(SavedKeys::DartPicked));
    if (Dart.Tapped() && !Dart.test && PlayerPrefs::GetInt(SavedKeys::Item1Picked) == 0) {
        // Both saved keys still read 0 until OffAnim ends, so this flag stops a second tap from
        // starting another pick meanwhile.
        Dart.test = true;
        Dart.Begin(*this, ThisSource.Get(), PickClip, "OffAnim");
    }
}

engine::Routine ToiletController::OffAnim() {
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    Dart.Remove();
    PickUpItem::GiveToInventory(1);
    PlayerPrefs::SetInt(SavedKeys::DartPicked, 1);
    PlayerPrefs::SetInt(SavedKeys::Item1Picked, 1);
}

static const engine::Register<ToiletController> kToiletController(
    "ToiletController", [](engine::TypeBuilder<ToiletController>& t) {
        // Update passes this name to Begin, so the two must match.
        t.Routine("OffAnim", &ToiletController::OffAnim);
    });

}  // namespace cellbreak::rooms
