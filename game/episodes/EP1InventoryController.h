#pragma once
// EP1InventoryController: the inventory of episode 1, EpisodeInventory configured with its four
// items on two shared slots (the dart, then the screwdriver on the first; the knife, then the
// stepladder on the second; the story uses up the first of each pair before the second is
// found) and its use rules:
//   - the dart on "LockItem" in "GratingLock", once the hands are free: opens the pin lock;
//   - the knife on "Hands" while they are tied: cuts the rope ("Hands" = 1, the knife used up);
//   - the screwdriver on "Skrew1Item" ... "Skrew4Item" in "EscapeRoomVentilation": removes
//     those screws;
//   - the stepladder on "StepladderItem": sets it up; one second later it leads up
//     ("CanLoadFinishLevel" = 1).
// Every frame it also keeps "Hands" in view while tied and off-screen once freed, and shows the
// stepladder in "EscapeRoom" only once it stands. Starting it writes "NotFirstLaunch" = 1.
//
// In development builds the keys 1 and 2 give the dart and the knife.

#include <memory>

#include "engine/resources/Resources.h"
#include "game/episodes/EpisodeInventory.h"

namespace cellbreak::episodes {

class EP1InventoryController : public EpisodeInventory {
public:
    // "Chapter1/Sound/Pick" and "Chapter1/Sound/Rope", loaded when it starts.
    std::shared_ptr<engine::AudioClip> PickClip;
    std::shared_ptr<engine::AudioClip> Rope;

    // The live inventory of episode 1, or nullptr.
    static EP1InventoryController* instance();
    // Episode 1's table.
    const InventoryConfig& Config() const override;

    // Give item 1 (dart), 2 (knife), 3 (screwdriver), 4 (stepladder).
    void Check1() { Check(1); }
    void Check2() { Check(2); }
    void Check3() { Check(3); }
    void Check4() { Check(4); }
    // The grating lock is solved: hides the marker and the dart, "Item1Picked" = 2.
    void OffItem2();
    // Deferred 1 s after the stepladder is set up: "CanLoadFinishLevel" = 1.
    void CanLoadFinishLevel();

    void Start() override;

protected:
    engine::Ref<EpisodeInventory>& Registered() const override;
    void BeforeSelection() override;
    void BeforeUse() override;
};

}  // namespace cellbreak::episodes
