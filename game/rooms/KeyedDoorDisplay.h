#pragma once
// KeyedDoorDisplay: the door-display views of episode 3 (Hallway3Controll, Lab3DoorControll):
// no taps; every frame one object found when the view opens shows while a saved key reads 1
// and hides while it reads 0 (other values change nothing). Each member names its object and
// key and may add a step for the open door.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace cellbreak::rooms {

class KeyedDoorDisplay : public engine::Component {
public:
    // The object shown by the key.
    engine::Ref<engine::GameObject> Shown;

    void Start() override;
    void Update() override;

protected:
    virtual const char* Who() const = 0;
    virtual const char* ObjectName() const = 0;
    virtual const char* Key() const = 0;
    // Each frame the key reads 1.
    virtual void WhileOpen() {}
};

// The hallway's view of the first room's door: "DoorOpen" shows once "EP3DoorOpen" = 1.
class Hallway3Controll : public KeyedDoorDisplay {
protected:
    const char* Who() const override { return "Hallway3Controll"; }
    const char* ObjectName() const override { return "DoorOpen"; }
    const char* Key() const override;
};

// The laboratory's third door: "Lab3DoorOpenSprite" shows once "Lab3Door" = 1, and the door's
// hint (9) is done from then on ("HintUsed9" = 1).
class Lab3DoorControll : public KeyedDoorDisplay {
protected:
    const char* Who() const override { return "Lab3DoorControll"; }
    const char* ObjectName() const override { return "Lab3DoorOpenSprite"; }
    const char* Key() const override;
    void WhileOpen() override;
};

}  // namespace cellbreak::rooms
