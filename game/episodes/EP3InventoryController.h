#pragma once
// EP3InventoryController: the inventory of episode 3, EpisodeInventory configured with its nine
// items (headphones, axe, microphone, battery, timer, lighter, handle, dynamite, bomb) on four
// shared slots and its uses:
//   - the headphones, the microphone or the battery on "TableRadioItem" in "TableRadio": the
//     part is fitted ("HeadphonesItemPart", "MicroItemPart", "BatteryItemPart" = 1) and used up;
//   - the axe on "Door" in "Room1Door" while it stands: CanMoveDoor breaks it a second later
//     ("EP3DoorOpen" = 1);
//   - the handle on "Lab3DoorEnter" in "Lab3Door": Lab3DoorCanOpen opens it a second later
//     ("Lab3Door" = 1);
//   - the bomb on "BombPlace" in "ExitDoorClosed": placed ("DynamitItemState" = 1);
//   - the lighter on the placed bomb ("DynamitItem" in "ExitDoorClosed"): the door blows up
//     ("ExitDoorState" = 1, "HintUsed10" = 1), the explosion plays and the way back goes.
// The timer and the dynamite tapped one after the other in the open panel, in either order,
// make the bomb (CreateBomb). Giving an item clears the selection; the hidden marker stands at
// (-100, 0, 0).
//
// Every frame in "Room1Door" it keeps the door in place until it is broken; in
// "ExitDoorClosed" (and only there: "DynamitItem" is also the dynamite's cabinet in
// "Lab3Right") it places the bomb by "DynamitItemState", shows the closed or the blown door by
// "ExitDoorState" and, once blown, removes the way back "ExitDoorCloseDown". Saved values other
// than those written here leave the objects as the view has them and open nothing.
//
// In development builds the space bar erases the saved state.

#include <memory>

#include "engine/core/Routine.h"
#include "engine/resources/Resources.h"
#include "game/episodes/EpisodeInventory.h"

namespace cellbreak::episodes {

class EP3InventoryController : public EpisodeInventory {
public:
    // Loaded when it starts: "Chapter3/Sound/Axe", "Chapter3/Sound/Сonnect3Item" (Cyrillic Es),
    // "Chapter2/Sound/Craft", "Chapter2/Sound/OpenWoodenDoor", "Chapter3/Sound/Boom".
    std::shared_ptr<engine::AudioClip> AxeClip;
    std::shared_ptr<engine::AudioClip> Сonnect3ItemClip;
    std::shared_ptr<engine::AudioClip> CraftClip;
    std::shared_ptr<engine::AudioClip> OpenWoodenDoorClip;
    std::shared_ptr<engine::AudioClip> BoomClip;

    // The live inventory of episode 3, or nullptr.
    static EP3InventoryController* instance();
    // Episode 3's table.
    const InventoryConfig& Config() const override;
    // The same table, without a controller (tests, tools).
    static const InventoryConfig& EpisodeConfig();

    // Give item N (1 headphones ... 8 dynamite): key "EP3ItemNPicked" = 1, shown on its slot.
    void Check1() { Check(1); }
    void Check2() { Check(2); }
    void Check3() { Check(3); }
    void Check4() { Check(4); }
    void Check5() { Check(5); }
    void Check6() { Check(6); }
    void Check7() { Check(7); }
    void Check8() { Check(8); }
    // The timer and the dynamite become the bomb (item 9, slot 1); both are used up.
    void CreateBomb();
    // 1 s after the axe: the axe is used up and the door of "Room1Door" is open.
    engine::Routine CanMoveDoor();
    // The handle: the door sound, 1 s, the handle used up and "Lab3Door" = 1.
    engine::Routine Lab3DoorCanOpen();

    void Start() override;

protected:
    engine::Ref<EpisodeInventory>& Registered() const override;
    void BeforeSelection() override;
};

}  // namespace cellbreak::episodes
