#pragma once
// Lab3RightControll: the view "Lab3Right", a cabinet that hides the dynamite (episode 3's
// item 8). Every frame the open cabinet "DynamitItem" stands at the origin once the cabinet is
// open ("DynamitStatus" = 1) and at (100, -1.86, 0), out of sight, while it is closed (0). A
// tap on the closed cabinet "Lab3RightItemUse" plays the door sound and opens it. The dynamite
// "Dynamit" is a child of the open cabinet, so it is out of reach until then; a tap on it while
// "EP3Item8Picked" reads 0 picks it as in every pick-up view (OffDynamit, Check8).

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/rooms/PickUpItem.h"

namespace cellbreak::rooms {

class Lab3RightControll : public engine::Component {
public:
    engine::Ref<engine::GameObject> Lab3RightItemUse;  // the closed cabinet
    engine::Ref<engine::GameObject> DynamitItem;       // the open cabinet
    PickUpItem Dynamit;                                // the dynamite and its animator
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> OpenWoodenDoor;
    std::shared_ptr<engine::AudioClip> PickClip;

    // The pick routine: 1 s, then the dynamite goes into the inventory.
    engine::Routine OffDynamit();

    void Start() override;
    void Update() override;
};

}  // namespace cellbreak::rooms
