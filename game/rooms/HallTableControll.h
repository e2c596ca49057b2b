#pragma once
// HallTableControll: the view "HallTable", the reception table of the hall with a bottle of
// water (episode 2's item 4). When the view opens the water shows while "EP2Item4Picked" reads 0
// and hides while it reads 1 or 2 (other values leave it as the scene has it). A tap on the
// water while the key reads 0 plays the pick sound and starts PickWater, whose first step starts
// the animation; a second later the water goes into the inventory (Check4 writes the key).

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/rooms/PickUpItem.h"

namespace cellbreak::rooms {

class HallTableControll : public engine::Component {
public:
    // The water ("Water") with its animator.
    PickUpItem Water;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> PickClip;

    engine::Routine PickWater();

    void Start() override;
    void Update() override;
};

}  // namespace cellbreak::rooms
