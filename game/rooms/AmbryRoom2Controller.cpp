/*
 * Saved keys hold this view's state: Start finds the scene objects and hides items already taken,
 * and Update turns taps into key changes or pick coroutines. The background is redrawn from its
 * key at the end of Update, so doors opened in a frame also look open in that frame. The pick
 * coroutines are started by name, so the strings handed to Begin must match the names registered
 * at the bottom.
 */
#include "game/rooms/AmbryRoom2Controller.h"

#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

void AmbryRoom2Controller::Start() {
    ThisSource = GetComponent<engine::AudioSource>();
    OpenWoodenDoorClip = engine::Resources::LoadClip("Chapter2/Sound/OpenWoodenDoor");
    PickClip = engine::Resources::LoadClip(PickUpItem::kPickClip);
    Doors = Required("Doors");
    Item2Use.Find("ItemUse2");
    Item3Use.Find("ItemUse3");
    Background1 = Required("Background1");
    Background2 = Required("Background2");
    // The items are shown or hidden from their keys only here. Update never switches them on
    // again, so one that is taken during the visit stays gone once its coroutine has removed it.
    if (Item2Use.item)
        Item2Use.item->SetActive(PlayerPrefs::GetInt(SavedKeys::EP2Item2Picked) == 0);
    if (Item3Use.item)
        Item3Use.item->SetActive(PlayerPrefs::GetInt(SavedKeys::EP2Item3Picked) == 0);
    PlayerPrefs::SetInt(SavedKeys::HintUsed(4), 1);
}

void AmbryRoom2Controller::Update() {
    // Read before the door tap is handled, so the tap that opens the doors cannot also take an
    // item lying behind them: with the key at 0, open stays false for this whole frame even though
    // the key becomes 1 further down.
    const bool open = PlayerPrefs::GetInt(SavedKeys::AmbryRoom2) == 1;
    if (Item2Use.Tapped() && open && PlayerPrefs::GetInt(SavedKeys::EP2Item2Picked) == 0)
        Item2Use.Begin(*this, ThisSource.Get(), PickClip, "OffItem2");
    if (Item3Use.Tapped() && open && PlayerPrefs::GetInt(SavedKeys::EP2Item3Picked) == 0)
        Item3Use.Begin(*this, ThisSource.Get(), PickClip, "OffItem3");
    if (Doors && engine::Taps::IsTapped(Doors.Get()) &&
        PlayerPrefs::GetInt(SavedKeys::AmbryRoom2) == 0) {
        if (ThisSource) {
            ThisSource->clip = OpenWoodenDoorClip;
            ThisSource->Play();
        }
        PlayerPrefs::SetInt(SavedKeys::AmbryRoom2, 1);
    }
    ApplyOpenPicture(Background1.Get(), Background2.Get(),
                     PlayerPrefs::GetInt(SavedKeys::AmbryRoom2));
}

engine::Routine AmbryRoom2Controller::OffItem2() {
    // The item has to stay in the scene while its pick animation plays, so it is removed and
    // handed over only after the wait.
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    Item2Use.Remove();
    PickUpItem::GiveToInventory(2);
}

engine::Routine AmbryRoom2Controller::OffItem3() {
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    Item3Use.Remove();
    PickUpItem::GiveToInventory(3);
}

static const engine::Register<AmbryRoom2Controller> kAmbryRoom2Controller(
    "AmbryRoom2Controller", [](engine::TypeBuilder<AmbryRoom2Controller>& t) {
        t.Routine("OffItem2", &AmbryRoom2Controller::OffItem2);
        t.Routine("OffItem3", &AmbryRoom2Controller::OffItem3);
    });

}  // namespace cellbreak::rooms
