/*
 * Drives a single pick-up from the row its derived class returns, with no item names of its own.
 * Update starts the routine by the row's name, so each derived class must register OffItem under
 * that name.
 */
#include "game/rooms/KeyedPickUpControll.h"

#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rooms/ViewObjects.h"

namespace cellbreak::rooms {

void KeyedPickUpControll::Start() {
    const KeyedPickUp& row = Row();
    ThisSource = GetComponent<engine::AudioSource>();
    PickClip = engine::Resources::LoadClip(PickUpItem::kPickClip);
    Pick.item = ViewObjects::Find(row.controller, row.object);
    Pick.anim = Pick.item ? Pick.item->GetComponent<engine::Animator>() : nullptr;
    if (Pick.item) Pick.item->SetActive(engine::PlayerPrefs::GetInt(row.key) == 0);
}

void KeyedPickUpControll::Update() {
    const KeyedPickUp& row = Row();
    if (Pick.Tapped() && engine::PlayerPrefs::GetInt(row.key) == 0)
        Pick.Begin(*this, ThisSource.Get(), PickClip, row.routine);
}

engine::Routine KeyedPickUpControll::OffItem() {
    co_await engine::WaitForSeconds(PickUpItem::kPickSeconds);
    Pick.Remove();
    // Saved only after the wait and before the inventory call, so an interrupted pick leaves the
    // item available.
    engine::PlayerPrefs::SetInt(Row().key, 1);
    PickUpItem::GiveToInventory(Row().item);
}

}  // namespace cellbreak::rooms
