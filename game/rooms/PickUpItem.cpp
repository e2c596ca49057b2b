/*
 * Implements the steps of a pick-up and keeps a list of the living PickUpItem objects.
 * Constructors add to that list and the destructor removes from it, which lets TakeableItems
 * answer for all views without knowing their controllers. Begin only starts the host's routine;
 * Remove and GiveToInventory are for that routine to call after its wait.
 */
#include "game/rooms/PickUpItem.h"

#include "engine/core/Log.h"
#include "engine/core/Taps.h"
#include "game/episodes/EpisodeInventory.h"
#include "game/rooms/ViewObjects.h"

namespace cellbreak::rooms {

namespace {
// Every pick-up member alive, so the items that can be taken are known without a second table.
std::vector<const PickUpItem*>& Live() {
    // Created on first use, so it exists before any member registers, even one built during static
    // initialisation.
    static std::vector<const PickUpItem*> live;
    return live;
}
}  // namespace

PickUpItem::PickUpItem() {
    Live().push_back(this);
}

// A defaulted copy would take the fields but leave the new object out of the list. Assignment can
// be defaulted because both sides are already registered.
PickUpItem::PickUpItem(const PickUpItem& other)
    : item(other.item), anim(other.anim), test(other.test) {
    Live().push_back(this);
}

PickUpItem::~PickUpItem() {
    std::erase(Live(), this);
}

bool PickUpItem::Takeable() const {
    // activeInHierarchy also turns false when a parent is switched off.
    return item && item->activeInHierarchy() && !test;
}

void PickUpItem::TakeableItems(std::vector<engine::GameObject*>& out) {
    for (const PickUpItem* member : Live())
        if (member->Takeable()) out.push_back(member->item.Get());
}

void PickUpItem::Find(const std::string& objectName) {
    item = Required(objectName.c_str());
    anim = item ? item->GetComponent<engine::Animator>() : nullptr;
}

void PickUpItem::ShowByKey(int value) const {
    if (!item) return;
    if (value == 1) item->SetActive(false);
    if (value == 0) item->SetActive(true);
}

bool PickUpItem::Tapped() const {
    return item && engine::Taps::IsTapped(item.Get());
}

void PickUpItem::Begin(engine::Component& host, engine::AudioSource* source,
                       const std::shared_ptr<engine::AudioClip>& clip, const char* routine) const {
    // Source and animator are both optional: without them the pick is silent or still, but the
    // routine starts all the same. Being const, this leaves `test` alone, so a one-tap member has
    // to set it itself.
    if (source) {
        source->clip = clip;
        source->Play();
    }
    if (anim) anim->SetBool("play", true);
    host.StartCoroutine(routine);
}

void PickUpItem::Remove() const {
    if (item) item->SetActive(false);
}

void PickUpItem::GiveToInventory(int number) {
    engine::GameObject* obj = engine::GameObject::Find("Inventory");
    auto* inventory = obj ? obj->GetComponent<episodes::EpisodeInventory>() : nullptr;
    if (!inventory) {
        engine::Log::Error("PickUpItem: no episode inventory on \"Inventory\"; item " +
                           std::to_string(number) + " is not shown in the panel");
        return;
    }
    inventory->Check(number);
}

}  // namespace cellbreak::rooms
