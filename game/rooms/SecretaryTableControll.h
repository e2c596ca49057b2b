#pragma once
// SecretaryTableControll: the view "SecretaryTable", the secretary's desk with two keys: the
// consul's door key (episode 2's item 5) and the exit key (item 6). Each shows while its key
// ("EP2Item5Picked", "EP2Item6Picked") reads 0; a tap on it while that key reads 0 plays the pick
// sound and its animation, and a second later it goes into the inventory (key = 1).

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/rooms/PickUpItem.h"

namespace cellbreak::rooms {

class SecretaryTableControll : public engine::Component {
public:
    // The consul's key ("KeyForConsul") and the exit key ("KeyForExit"), with their animators.
    PickUpItem KeyForConsul;
    PickUpItem KeyForExit;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> PickClip;

    engine::Routine OffKeyForConsul();
    engine::Routine OffKeyForExit();

    void Start() override;
    void Update() override;
};

}  // namespace cellbreak::rooms
