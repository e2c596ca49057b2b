#pragma once
// EscapeRoomVentilationControll: the end of episode 1, the vent grate in "EscapeRoomVentilation"
// (object "EscapeRoomVentilationController"), held by four screws. The inventory calls
// OffSkrew1 ... OffSkrew4 when the screwdriver is used on a screw: the screw comes out (sound,
// screw hidden, "SkrewN" = 1). Once all four are out the grate opens ("Ep1Finish" = 1), the
// screwdriver is used up ("Item3Picked" = 2, its icon hidden once), and a tap on the open vent
// finishes the episode: "Episode1IsFinish" = 1, the loading screen, "LevelSelect".
// Every frame the screws and the open vent follow their keys.

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"

namespace cellbreak::rooms {

class EscapeRoomVentilationControll : public engine::Component {
public:
    // The open vent ("Ventilation") and the four screws ("Skrew1" ... "Skrew4").
    engine::Ref<engine::GameObject> Ventilation;
    engine::Ref<engine::GameObject> Skrew1, Skrew2, Skrew3, Skrew4;
    engine::Ref<engine::AudioSource> ThisSource;
    std::shared_ptr<engine::AudioClip> UnscrewBolts;
    // The screwdriver's icon has been hidden in this visit.
    bool test = false;

    // Remove screw N: sound, screw hidden, "SkrewN" = 1.
    void OffSkrew1() { OffSkrew(1); }
    void OffSkrew2() { OffSkrew(2); }
    void OffSkrew3() { OffSkrew(3); }
    void OffSkrew4() { OffSkrew(4); }

    void Start() override;
    void Update() override;

private:
    void OffSkrew(int number);
    void ApplyScrews();
    void ApplyVent();
    engine::GameObject* Screw(int number) const;
};

}  // namespace cellbreak::rooms
