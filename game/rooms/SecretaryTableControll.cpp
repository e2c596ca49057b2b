/*
 * Handles two independent pick-ups on one desk by looping over a small table instead of repeating
 * the code for each key. Start shows the keys whose saved value is 0, and Update turns a tap into
 * a sound, an animation and a routine started by name. Each key has its own routine, so both picks
 * can be waiting at the same time.
 */
#include "game/rooms/SecretaryTableControll.h"

#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
struct KeyOnTheDesk {
    // A pointer to member, so one constant table serves every instance; `this->*k.item` resolves
    // it to the instance's own item.
    PickUpItem SecretaryTableControll::*item;
    const char* object;
    const char* key;
    const char* routine;
    int number;
};
// A further key needs more than a row here: also a PickUpItem member, a routine and its
// registration below.
constexpr KeyOnTheDesk kKeys[] = {
    {&SecretaryTableControll::KeyForConsul, "KeyForConsul", SavedKeys::EP2Item5Picked,
     "OffKeyForConsul", 5},
    {&SecretaryTableControll::KeyForExit, "KeyForExit", SavedKeys::EP2Item6Picked, "OffKeyForExit",
     6},
};
}  // namespace

void SecretaryTableControll::Start() {
    ThisSource = GetComponent<engine::AudioSource>();
    PickClip = engine::Resources::LoadClip(PickUpItem::kPickClip);
    for (const KeyOnTheDesk& k : kKeys) {
        PickUpItem& item = this->*k.item;
        item.Find(k.object);
        if (item.item) item.item->SetActive(PlayerPrefs::GetInt(k.key) == 0);
    }
}

void SecretaryTableControll::Update() {
    for (const KeyOnTheDesk& k : kKeys) {
        PickUpItem& item = this->*k.item;
        if (item.Tapped() && PlayerPrefs::GetInt(k.key) == 0)
            item.Begin(*this, ThisSource.Get(), PickClip, k.routine);
    }
}

engine::Routine SecretaryTableControll::OffKeyForConsul() {
    // Until this second has passed nothing is saved, so a pick cut short leaves the key on the
    // desk for the next visit.
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    KeyForConsul.Remove();
    PlayerPrefs::SetInt(SavedKeys::EP2Item5Picked, 1);
    PickUpItem::GiveToInventory(5);
}

engine::Routine SecretaryTableControll::OffKeyForExit() {
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    KeyForExit.Remove();
    PlayerPrefs::SetInt(SavedKeys::EP2Item6Picked, 1);
    PickUpItem::GiveToInventory(6);
}

static const engine::Register<SecretaryTableControll> kSecretaryTableControll(
    "SecretaryTableControll", [](engine::TypeBuilder<SecretaryTableControll>& t) {
        t.Routine("OffKeyForConsul", &SecretaryTableControll::OffKeyForConsul);
        t.Routine("OffKeyForExit", &SecretaryTableControll::OffKeyForExit);
    });

}  // namespace cellbreak::rooms
