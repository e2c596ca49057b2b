#pragma once
// ToiletAmbryController: the view "ToiletAmbry", the cleaner's cupboard of the embassy's toilet
// where the key of the electric shield (episode 2's item 1) hangs. The key shows while
// "EP2Item1Picked" reads 0; a tap on it while it shows plays the pick sound and its animation,
// and a second later it leaves the view and goes into the inventory ("EP2Item1Picked" = 1).

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/rooms/PickUpItem.h"

namespace cellbreak::rooms {

class ToiletAmbryController : public engine::Component {
public:
    // The key ("KeyForElectricShield") with its animator.
    PickUpItem KeyForElectricShield;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> PickClip;

    engine::Routine OffKeyForElectricShield();

    void Start() override;
    void Update() override;
};

}  // namespace cellbreak::rooms
