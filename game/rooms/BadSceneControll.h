#pragma once
// BadSceneControll: the view "BadScene", the bed whose mattress hides the knife (episode 1's
// item 2). Every frame it shows the mattress by "BadUsed" (0 intact, 1 cut open with the knife
// in it, 2 open and empty). A tap on the intact mattress plays the mattress sound and opens it
// ("BadUsed" = 1); one tap per opening of the view on the knife plays the pick sound and its
// animation, and a second later the knife goes into the inventory ("BadUsed" = 2,
// "Item2Picked" = 1).

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/rooms/PickUpItem.h"

namespace cellbreak::rooms {

class BadSceneControll : public engine::Component {
public:
    // The mattress ("BadUse"), the knife ("Knife", one-shot flag), the open picture
    // ("Background1") and the intact one over it ("Background2").
    engine::Ref<engine::GameObject> BadUse;
    PickUpItem Knife;
    engine::Ref<engine::GameObject> Background1, Background2;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> MattressClip;
    std::shared_ptr<engine::AudioClip> PickClip;

    // The knife's pick routine.
    engine::Routine OffAnim();

    void Start() override;
    void Update() override;

private:
    void Apply(int badUsed);
};

}  // namespace cellbreak::rooms
