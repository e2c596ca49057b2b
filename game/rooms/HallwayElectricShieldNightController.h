#pragma once
// HallwayElectricShieldNightController: the electric shield of the night hallway (view
// "HallwayElectricShieldNight", object "HallwayElectricShieldNightController"). The hallway stays
// dark and its ways left and right closed until the shield is repaired. Using the shield's key on
// the shield opens its close-up ("ElectricShield" moved to the origin; Show); "Exit" closes it
// (Hide) and keeps the attempt. Its three switches must be pressed in the order 3, 1, 2: each
// right press clicks and stays on; a wrong one resets the attempt silently (the third logs
// "Not 825"). A second after the third right press the close-up closes and the shield is repaired
// for good ("HallwayElectricShieldNight" = 1, "HintUsed3" = 1, the key used up and out of the
// hand): the lit picture "Background2" alone, and the arrows "ShieldMoveLeft" and
// "ShieldMoveRight" shown.

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/resources/Resources.h"

namespace cellbreak::rooms {

class HallwayElectricShieldNightController : public engine::Component {
public:
    // The switches' order.
    static constexpr const char* kOrder = "312";

    engine::Ref<engine::GameObject> ElectricShield, Exit;
    engine::Ref<engine::GameObject> Button1Down, Button2Down, Button3Down;
    engine::Ref<engine::GameObject> Button1Up, Button2Up, Button3Up;
    // Switches pressed in this attempt, and their numbers in order.
    int TouchCount = 0;
    std::string TouchString;
    engine::Ref<engine::GameObject> Background1, Background2;
    engine::Ref<engine::GameObject> ShieldMoveLeft, ShieldMoveRight;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> SwitchClip;

    // The close-up in view / out of view.
    void Show();
    void Hide();
    // A fresh attempt: every switch off.
    void Clear();
    // Judges the attempt after a press.
    void Check();
    // A second after the right order: the shield is repaired.
    engine::Routine InputOk();

    void Start() override;
    void Update() override;

private:
    void SwitchOn(int number);
};

}  // namespace cellbreak::rooms
