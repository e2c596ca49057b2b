#pragma once
// CompositionController: the storeroom "Composition", where the stepladder (episode 1's item 4)
// and the screwdriver (item 3) stand. Each shows while its own flag ("StepladderPicked",
// "ScrewdriverPicked") reads 0; one tap per opening of the view, while its item key is 0, plays
// the pick sound and its animation, and a second later the item goes into the inventory (flag
// and item key = 1).

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/rooms/PickUpItem.h"

namespace cellbreak::rooms {

class CompositionController : public engine::Component {
public:
    // "Stepladder" (one-shot flag test1) and "Screwdriver" (test2), with their animators.
    PickUpItem Stepladder;
    PickUpItem Screwdriver;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> PickClip;

    // Pick routines: the stepladder (item 4) and the screwdriver (item 3).
    engine::Routine OffAnim1();
    engine::Routine OffAnim2();

    void Start() override;
    void Update() override;
};

}  // namespace cellbreak::rooms
