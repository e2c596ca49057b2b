#pragma once
// AmbryRoom2Controller: the view "AmbryRoom2", the ambry's cupboard with the bag of plaster
// (episode 2's item 2) and the camera (item 3) behind its doors. Reaching the view marks hint 4
// done. A tap on the closed doors plays the wooden door sound and opens them for good
// ("AmbryRoom2" = 1; the closed picture "Background1" goes off the open "Background2"). Only then
// can the items be taken: a tap on one that is still there plays the pick sound and its
// animation, and a second later it goes into the inventory.

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/rooms/PickUpItem.h"

namespace cellbreak::rooms {

class AmbryRoom2Controller : public engine::Component {
public:
    engine::Ref<engine::GameObject> Doors;
    // "ItemUse2" (the plaster) and "ItemUse3" (the camera), with their animators.
    PickUpItem Item2Use;
    PickUpItem Item3Use;
    engine::Ref<engine::GameObject> Background1, Background2;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> OpenWoodenDoorClip, PickClip;

    engine::Routine OffItem2();
    engine::Routine OffItem3();

    void Start() override;
    void Update() override;
};

}  // namespace cellbreak::rooms
