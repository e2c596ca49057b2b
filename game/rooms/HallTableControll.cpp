/*
 * Moves one item from the view to the inventory in two stages: Update answers the tap, and
 * PickWater hands the item over after a wait. The saved value is only read here, at the start to
 * set visibility and again at each tap.
 */
#include "game/rooms/HallTableControll.h"

#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

void HallTableControll::Start() {
    ThisSource = GetComponent<engine::AudioSource>();
    PickClip = engine::Resources::LoadClip(PickUpItem::kPickClip);
    Water.Find("Water");
    // Without the object there is nothing to show, and Update leaves early on the same test.
    if (!Water.item) return;
    const int state = PlayerPrefs::GetInt(SavedKeys::EP2Item4Picked);
    if (state == 0) Water.item->SetActive(true);
    if (state == 1 || state == 2) Water.item->SetActive(false);
}

void HallTableControll::Update() {
    if (!Water.item || !Water.item->activeSelf()) return;
    if (Water.Tapped() && PlayerPrefs::GetInt(SavedKeys::EP2Item4Picked) == 0) {
        if (ThisSource) {
            ThisSource->clip = PickClip;
            ThisSource->Play();
        }
        StartCoroutine("PickWater");
    }
}

engine::Routine HallTableControll::PickWater() {
    if (Water.anim) Water.anim->SetBool("play", true);
    // The wait gives the animation time to play before Remove takes the bottle away.
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    Water.Remove();
    PickUpItem::GiveToInventory(4);
}

static const engine::Register<HallTableControll> kHallTableControll(
    "HallTableControll", [](engine::TypeBuilder<HallTableControll>& t) {
        t.Routine("PickWater", &HallTableControll::PickWater);
    });

}  // namespace cellbreak::rooms
