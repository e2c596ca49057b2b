#pragma once
// EP2InventoryController: the inventory of episode 2, EpisodeInventory configured with its seven
// items on five slots (items 1, 5 and 7 share the first, 2 and 6 the second; the story uses up
// the earlier of each before the later is found):
//   1 the shield's key, 2 the plaster from the ambry, 3 the camera, 4 the water, 5 the consul's
//   key, 6 the exit's key, 7 the plaster finger, made from 2 and 4 in the panel (either order).
// Use rules:
//   - the key on "Shield" in the night hallway, while unrepaired: opens the shield's close-up;
//   - the camera on "MakeShot2" in "Print1" / "Print2": photographs that print (Print1IE,
//     Print2IE); after both photos the camera is used up (CheckIsAllPhonoMaked);
//   - the finger on "ScanItem" in "SecurDoor": opens the security door ("SecurDoor" = 1);
//   - the consul's key on "ConsulDoor" in "SecretaryRoom": unlocks it ("ConsulDoor" = 1);
//   - the exit's key on "LockItem" in "ExitRoom": a second later the exit is open
//     ("FinishEP2" = 1).
// Giving, crafting and every use clear the selection; a hidden marker stands at (-100, 0, 0).
// The two photos ("Photo1", "Photo2" of the photo holder) show while their key reads 1 and go
// for good when the hall door's code is solved (PhotosOff).
//
// In development builds the key X logs the value of "SecretaryRoom".

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "engine/resources/Resources.h"
#include "game/episodes/EpisodeInventory.h"

namespace cellbreak::episodes {

class EP2InventoryController : public EpisodeInventory {
public:
    // Loaded when it starts: "Chapter2/Sound/OpenElectroDoor", "Chapter2/Sound/Camera",
    // "Chapter2/Sound/Craft", "Chapter1/Sound/OpenMetalDoor".
    std::shared_ptr<engine::AudioClip> OpenElectroDoorClip, CameraClip, CraftClip,
        OpenMetalDoorClip;
    // The two photos and their enlargement animators.
    engine::Ref<engine::GameObject> Photo1, Photo2;
    engine::Ref<engine::Animator> Photo1Anim, Photo2Anim;

    // The live inventory of episode 2, or nullptr.
    static EP2InventoryController* instance();
    // Episode 2's table.
    const InventoryConfig& Config() const override;
    // The episode's views (outside them the inventory and the photos end).
    static const std::vector<std::string>& EpisodeViews();

    // Give item N (room controllers); Check7 crafts the finger from items 2 and 4.
    void Check1() { Check(1); }
    void Check2() { Check(2); }
    void Check3() { Check(3); }
    void Check4() { Check(4); }
    void Check5() { Check(5); }
    void Check6() { Check(6); }
    void Check7();
    // The hall door is open: both photos go ("Photo1" = "Photo2" = 2).
    void PhotosOff();
    // The camera's shots of print 1 / print 2 (one second each).
    engine::Routine Print1IE();
    engine::Routine Print2IE();
    // After the second photo the camera is used up.
    void CheckIsAllPhonoMaked();
    // A second after the exit's key is used: "FinishEP2" = 1.
    engine::Routine FinishEP2();
    // A photo is being taken (its second is running).
    bool shooting() const { return _shooting; }

    void Start() override;

protected:
    engine::Ref<EpisodeInventory>& Registered() const override;
    void BeforeSelection() override;

private:
    engine::Routine TakePhoto(int number);
    bool _shooting = false;
};

}  // namespace cellbreak::episodes
