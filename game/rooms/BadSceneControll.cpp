/*
 * One saved key drives the view as a small state machine. Update first applies the key to the
 * objects and then tests taps against what is showing, so a tap's effect on the picture appears on
 * the next frame. The mattress tap moves the key from 0 to 1, and the coroutine named to
 * Knife.Begin moves it from 1 to 2.
 */
#include "game/rooms/BadSceneControll.h"

#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

void BadSceneControll::Start() {
    BadUse = engine::GameObject::FindIncludingInactive("BadUse");
    Knife.Find("Knife");
    Background1 = engine::GameObject::FindIncludingInactive("Background1");
    Background2 = engine::GameObject::FindIncludingInactive("Background2");
    ThisSource = GetComponent<engine::AudioSource>();
    MattressClip = engine::Resources::LoadClip("Chapter1/Sound/Mattress");
    PickClip = engine::Resources::LoadClip(PickUpItem::kPickClip);
}

// A value outside 0 to 2 leaves the objects as they are. Background1 stays on in each state
// because the intact picture covers it: at 0 both are on, at 1 or 2 only Background1.
void BadSceneControll::Apply(int badUsed) {
    if (badUsed < 0 || badUsed > 2) return;
    SetActive(BadUse, badUsed == 0);
    SetActive(Background1, true);
    SetActive(Background2, badUsed == 0);
    if (Knife.item) Knife.item->SetActive(badUsed == 1);
}

void BadSceneControll::Update() {
    const int badUsed = PlayerPrefs::GetInt(SavedKeys::BadUsed);
    Apply(badUsed);
    if (BadUse && BadUse->activeSelf() && engine::Taps::IsTapped(BadUse.Get()) && badUsed != 1) {
        if (ThisSource) {
            ThisSource->clip = MattressClip;
            ThisSource->Play();
        }
        PlayerPrefs::SetInt(SavedKeys::BadUsed, 1);
    }
    // Apply switched the knife off if the key was 0 at the start of the frame, so the tap that
    // opens the mattress cannot take it too. The flag is set before Begin because the key still
    // reads 1 during the wait, and further taps would start the pick again.
    if (Knife.item && Knife.item->activeSelf() && Knife.Tapped() && !Knife.test) {
        Knife.test = true;
        Knife.Begin(*this, ThisSource.Get(), PickClip, "OffAnim");
    }
}

engine::Routine BadSceneControll::OffAnim() {
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    Knife.Remove();
    // While the key reads 1, Apply switches the knife on every frame, so the key moves on in the
    // same step as the removal.
    PlayerPrefs::SetInt(SavedKeys::BadUsed, 2);
    PlayerPrefs::SetInt(SavedKeys::Item2Picked, 1);
    PickUpItem::GiveToInventory(2);
}

static const engine::Register<BadSceneControll> kBadSceneControll(
    "BadSceneControll", [](engine::TypeBuilder<BadSceneControll>& t) {
        t.Routine("OffAnim", &BadSceneControll::OffAnim);
    });

}  // namespace cellbreak::rooms
