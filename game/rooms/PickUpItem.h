#pragma once
// PickUpItem: the steps every pick-up view repeats for one item lying in the scenery, shared by
// the room controllers (ToiletController, CompositionController, BadSceneControll, ...), each
// of which keeps its own class and names.
//
//   Find("Dart")                 the item object and the animator on it, when the view opens
//   ShowByKey(value)             1 hides the item, 0 shows it, other values change nothing
//   TakeTapped()                 the item is tapped (the one tap test; never while paused)
//   Begin(host, source, clip, "OffAnim")   the pick sound, "play" on the item's animator, and
//                                the host's pick routine started by name
//   Finish(number)               after the routine's second: the item leaves the view and the
//                                episode's inventory ("Inventory") receives item `number`
//
// The one-shot flag `test` is for the members that accept one tap per opening of the view. A
// routine still waiting when the view closes dies with it, so the pick does not finish.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace cellbreak::rooms {

class PickUpItem {
public:
    // Seconds of game time between the tap and the item entering the inventory.
    static constexpr float kPickSeconds = 1.0f;
    // The resource path of the pick sound all pick-up views share.
    static constexpr const char* kPickClip = "Chapter1/Sound/Pick";

    // The item and its animator (object of that name, inactive ones too).
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::Animator> anim;
    // One-shot flag of the members that have one.
    bool test = false;

    PickUpItem();
    PickUpItem(const PickUpItem& other);
    PickUpItem& operator=(const PickUpItem& other) = default;
    ~PickUpItem();

    // Looks the item and its animator up.
    void Find(const std::string& objectName);
    // 1 deactivates the item, 0 activates it, other values change nothing.
    void ShowByKey(int value) const;
    // The item is active and tapped this frame (pause, bounds, press: the one tap test).
    bool Tapped() const;
    // Plays clip on source, sets "play" on the animator and starts host's routine `routine`.
    void Begin(engine::Component& host, engine::AudioSource* source,
               const std::shared_ptr<engine::AudioClip>& clip, const char* routine) const;
    // Deactivates the item.
    void Remove() const;
    // Hands item `number` to the episode inventory on the object "Inventory" (its CheckN).
    static void GiveToInventory(int number);
    // The item lies in the view and this member still accepts a tap on it (active, and not
    // yet tapped where the member takes one tap per opening).
    bool Takeable() const;
    // Appends the takeable items of every live pick-up member.
    static void TakeableItems(std::vector<engine::GameObject*>& out);
};

}  // namespace cellbreak::rooms
