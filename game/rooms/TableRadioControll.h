#pragma once
// TableRadioControll: the view "TableRadio", the radio on the table that calls for help.
//
// Its three missing parts ("HeadphonesItemPart", "MicroItemPart", "BatteryItemPart") show on
// the radio as soon as their key is not 0 (the episode inventory fits them). With all three
// fitted and the laboratory not yet open ("OpenLaba" = 0), a tap on "TableRadioItem" opens the
// close-up "RadioItem" and puts the back arrow out of reach (x = -100) until it closes. Radio
// noise plays at volume 0.3 while the close-up is open, silent otherwise.
//
// In the close-up, a knob held under the pointer sweeps its line left or right at 1.5 units a
// second of game time (turning back at local x = +-4.2), turns the knob at 150 degrees a second
// and lights the knob's blue lamp. With the pointer resting on the knob and the button up (the
// frames after a release on it), the blue lamp goes out and the green lamp tells whether the
// line stands in its window (line 1: 1.6 to 1.9, line 2: -2.2 to -1.8, line 3: 3.4 to 3.9).
// The first frame with all three green lamps on plays the call for help and starts Finish: a
// second later the close-up closes, the arrow returns and "OpenLaba" = 1. "RadioClose" closes
// the close-up; it cannot reopen for 0.3 s (AllowRadioOpen). Lines, directions and lamps live
// with the view: leaving it resets them to the scene's.
//
// A press with which the inventory fits the last part is not also a tap that opens the
// close-up, in whichever order the two run.

#include <array>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/resources/Resources.h"

namespace cellbreak::rooms {

class TableRadioControll : public engine::Component {
public:
    // Sweep speed (units of local x per second) and knob speed (degrees per second).
    static constexpr float kLineSpeed = 1.5f;
    static constexpr float kKnobSpeed = 150.0f;
    // Where a line turns back.
    static constexpr float kLineEnd = 4.2f;
    // The green windows of the three lines (local x, both ends included).
    static constexpr std::array<std::array<float, 2>, 3> kWindows{
        {{1.6f, 1.9f}, {-2.2f, -1.8f}, {3.4f, 3.9f}}};

    engine::Ref<engine::GameObject> HeadphonesItemPart, BatteryItemPart, MicroItemPart;
    engine::Ref<engine::GameObject> TableRadioItem, TableRadioDown, RadioItem, RadioClose;
    engine::Ref<engine::GameObject> RadioButton1, RadioButton2, RadioButton3;
    engine::Ref<engine::GameObject> RadioLine1, RadioLine2, RadioLine3;
    engine::Ref<engine::GameObject> RadioLightBlue1, RadioLightBlue2, RadioLightBlue3;
    engine::Ref<engine::GameObject> RadioLightGreen1, RadioLightGreen2, RadioLightGreen3;
    bool moveLine1Right = false, moveLine2Right = false, moveLine3Right = false;
    bool check = false;
    bool allowOpenRadio = true;
    engine::Ref<engine::AudioSource> ThisSource, RadioItemSource;
    std::shared_ptr<engine::AudioClip> RadioClip, HelpMeClip;

    // Green lamp k := line k stands in its window.
    void CheckLine1();
    void CheckLine2();
    void CheckLine3();
    // The close-up may be opened again (called 0.3 s after it closes).
    void AllowRadioOpen();
    // 1 s after the call for help: closes the close-up, returns the arrow, "OpenLaba" = 1.
    engine::Routine Finish();

    void Start() override;
    void Update() override;

private:
    struct Tuner {
        engine::Ref<engine::GameObject>* knob;
        engine::Ref<engine::GameObject>* line;
        engine::Ref<engine::GameObject>* blue;
        engine::Ref<engine::GameObject>* green;
        bool* right;
    };
    std::array<Tuner, 3> Tuners();
    void CheckLine(int index);
    void Tune(int index);
    void PlaceBackArrow(float x);
};

// RadioPartsController: a radio seen in another view with its fitted parts: when the view opens,
// `headph`, `micro` and `battery` are shown when their part key reads 1 (nothing is hidden).
class RadioPartsController : public engine::Component {
public:
    engine::Ref<engine::GameObject> micro, headph, battery;

    void Start() override;
};

}  // namespace cellbreak::rooms
