#pragma once
// ToiletController: the view "Toilet", where the dart (episode 1's item 1) lies in the trash
// can. The dart shows while "DartPicked" reads 0. One tap per opening of the view, while
// "Item1Picked" is 0, plays the pick sound and the dart's animation; a second later the dart
// leaves the view and goes into the inventory ("DartPicked" = 1, "Item1Picked" = 1).

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/rooms/PickUpItem.h"

namespace cellbreak::rooms {

class ToiletController : public engine::Component {
public:
    // The dart ("Dart") with its animator, and the one-shot flag.
    PickUpItem Dart;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> PickClip;

    // The pick routine: 1 s, then the dart goes into the inventory.
    engine::Routine OffAnim();

    void Start() override;
    void Update() override;
};

}  // namespace cellbreak::rooms
