#pragma once
// ExitRoomController: the view "ExitRoom", the embassy's back exit. Its picture follows
// "FinishEP2" (1: the open door "Background2" alone; 0: the closed "Background1" over it). Once
// the exit is unlocked ("FinishEP2" = 1, a second after the exit key is used) and the consul's
// documents are taken ("CanFinishEP2" = 1), a tap on the exit "FinishEP2" ends episode 2
// ("Episode2IsFinish" = 1) and returns to the level select through the loading screen.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cellbreak::rooms {

class ExitRoomController : public engine::Component {
public:
    engine::Ref<engine::GameObject> Background1, Background2;
    // The exit ("FinishEP2"), looked up again every frame.
    engine::Ref<engine::GameObject> FinishEP2;

    void Start() override;
    void Update() override;
};

}  // namespace cellbreak::rooms
