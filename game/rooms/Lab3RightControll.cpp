/*
 * Runs a two-stage pick-up driven by two saved values: DynamitStatus decides where the open
 * cabinet stands, and EP3Item8Picked whether the dynamite is still there. Start looks up the
 * objects and hides a dynamite already taken; Update then polls the status and the taps each
 * frame. A tap on the dynamite starts OffDynamit by name, and that routine records the pick.
 */
#include "game/rooms/Lab3RightControll.h"

#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
constexpr const char* kWho = "Lab3RightControll";
}

void Lab3RightControll::Start() {
    ThisSource = GetComponent<engine::AudioSource>();
    OpenWoodenDoor = engine::Resources::LoadClip("Chapter2/Sound/OpenWoodenDoor");
    PickClip = engine::Resources::LoadClip(PickUpItem::kPickClip);
    Lab3RightItemUse = ViewObjects::Find(kWho, "Lab3RightItemUse");
    DynamitItem = ViewObjects::Find(kWho, "DynamitItem");
    Dynamit.item = ViewObjects::Find(kWho, "Dynamit");
    Dynamit.anim = Dynamit.item ? Dynamit.item->GetComponent<engine::Animator>() : nullptr;
    if (Dynamit.item) Dynamit.item->SetActive(PlayerPrefs::GetInt(SavedKeys::EP3Item8Picked) == 0);
}

void Lab3RightControll::Update() {
    // Read once per frame: a tap below stores 1, but the open cabinet moves to the origin only on
    // the next Update, so the dynamite is still away during the opening tap.
    const int status = PlayerPrefs::GetInt(SavedKeys::DynamitStatus);
    if (DynamitItem && status == 1) DynamitItem->transform().SetPosition({0, 0, 0});
    if (DynamitItem && status == 0) DynamitItem->transform().SetPosition({100, -1.86f, 0});

    if (Lab3RightItemUse && engine::Taps::IsTapped(Lab3RightItemUse.Get()) && status == 0) {
        if (ThisSource) {
            ThisSource->clip = OpenWoodenDoor;
            ThisSource->Play();
        }
        PlayerPrefs::SetInt(SavedKeys::DynamitStatus, 1);
    }
    if (Dynamit.Tapped() && PlayerPrefs::GetInt(SavedKeys::EP3Item8Picked) == 0)
        Dynamit.Begin(*this, ThisSource.Get(), PickClip, "OffDynamit");
}

engine::Routine Lab3RightControll::OffDynamit() {
    // The key is written after this wait, so if the view closes first, it still reads 0 and the
    // dynamite is there again next time.
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    Dynamit.Remove();
    PlayerPrefs::SetInt(SavedKeys::EP3Item8Picked, 1);
    PickUpItem::GiveToInventory(8);
}

static const engine::Register<Lab3RightControll> kLab3RightControll(
    "Lab3RightControll", [](engine::TypeBuilder<Lab3RightControll>& t) {
        t.Routine("OffDynamit", &Lab3RightControll::OffDynamit);
    });

}  // namespace cellbreak::rooms
