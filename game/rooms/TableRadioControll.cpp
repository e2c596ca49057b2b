/*
 * Runs a tuning puzzle: three knobs each move a line, and all three lines must be left inside
 * their windows. Update shows the fitted parts, passes each knob to Tune while the close-up is
 * open, and opens the close-up once the parts are in. Tune calls CheckLine when the pointer is up,
 * and the green lamps it sets are themselves the record of what is solved. Saved keys hold the
 * parts and the final result, while allowOpenRadio and check guard the opening and the ending.
 */
#include "game/rooms/TableRadioControll.h"

#include "engine/core/Input.h"
#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/store/PlayerPrefs.h"
#include "game/episodes/EpisodeInventory.h"
#include "game/episodes/TapFeedback.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {

constexpr const char* kWho = "TableRadioControll";
constexpr float kNoiseVolume = 0.3f;
constexpr float kReopenSeconds = 0.3f;
constexpr float kFinishSeconds = 1.0f;

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
bool Active(const engine::Ref<engine::GameObject>& obj) {
    return obj && obj->activeSelf();
}

// The primary pointer is down (mouse button or first touch).
bool PointerHeld() {
    // The mouse is asked first; without it, a touch count of 0 must return before GetTouch(0) is
    // read. A touch in its Ended or Canceled phase already counts as released, which lets Tune
    // judge the line in that frame.
    if (engine::Input::GetMouseButton(0)) return true;
    if (engine::Input::touchCount() == 0) return false;
    const auto phase = engine::Input::GetTouch(0).phase;
    return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
}

// The press of this frame was used by the episode inventory on the scenery.
bool InventoryTookThePress() {
    // Without an inventory object or its component the answer is false, so the tap then counts for
    // the radio.
    engine::GameObject* obj = engine::GameObject::Find("Inventory");
    auto* inventory = obj ? obj->GetComponent<episodes::EpisodeInventory>() : nullptr;
    return inventory && inventory->UsedPressThisFrame();
}

}  // namespace

std::array<TableRadioControll::Tuner, 3> TableRadioControll::Tuners() {
    return {{{&RadioButton1, &RadioLine1, &RadioLightBlue1, &RadioLightGreen1, &moveLine1Right},
             {&RadioButton2, &RadioLine2, &RadioLightBlue2, &RadioLightGreen2, &moveLine2Right},
             {&RadioButton3, &RadioLine3, &RadioLightBlue3, &RadioLightGreen3, &moveLine3Right}}};
}

void TableRadioControll::Start() {
    ThisSource = GetComponent<engine::AudioSource>();
    RadioClip = engine::Resources::LoadClip("Chapter3/Sound/Radio");
    // The close-up is kept switched off by the view: it is looked up among inactive objects too.
    RadioItem = ViewObjects::Find(kWho, "RadioItem");
    RadioItemSource = RadioItem ? RadioItem->GetComponent<engine::AudioSource>() : nullptr;
    HelpMeClip = engine::Resources::LoadClip("Chapter3/Sound/HelpMe");
    if (ThisSource) {
        ThisSource->clip = RadioClip;
        ThisSource->Play();
    }

    HeadphonesItemPart = ViewObjects::Find(kWho, "HeadphonesItemPart");
    BatteryItemPart = ViewObjects::Find(kWho, "BatteryItemPart");
    MicroItemPart = ViewObjects::Find(kWho, "MicroItemPart");
    TableRadioItem = ViewObjects::Find(kWho, "TableRadioItem");
    TableRadioDown = ViewObjects::Find(kWho, "TableRadioDown");
    RadioClose = ViewObjects::Find(kWho, "RadioClose");
    RadioButton1 = ViewObjects::Find(kWho, "RadioButton1");
    RadioButton2 = ViewObjects::Find(kWho, "RadioButton2");
    RadioButton3 = ViewObjects::Find(kWho, "RadioButton3");
    RadioLine1 = ViewObjects::Find(kWho, "RadioLine1");
    RadioLine2 = ViewObjects::Find(kWho, "RadioLine2");
    RadioLine3 = ViewObjects::Find(kWho, "RadioLine3");
    RadioLightBlue1 = ViewObjects::Find(kWho, "RadioLightBlue1");
    RadioLightBlue2 = ViewObjects::Find(kWho, "RadioLightBlue2");
    RadioLightBlue3 = ViewObjects::Find(kWho, "RadioLightBlue3");
    RadioLightGreen1 = ViewObjects::Find(kWho, "RadioLightGreen1");
    RadioLightGreen2 = ViewObjects::Find(kWho, "RadioLightGreen2");
    RadioLightGreen3 = ViewObjects::Find(kWho, "RadioLightGreen3");
    // The green lamps must start dark, since three lit ones count as the solution. Tuners() is
    // usable only after the lookups above have filled the references.
    for (const Tuner& t : Tuners()) {
        SetActive(*t.blue, false);
        SetActive(*t.green, false);
    }
    SetActive(RadioItem, false);
    allowOpenRadio = true;
}

void TableRadioControll::Update() {
    // Read once per frame, before anything below changes it: the tap that opens the close-up is
    // not also handled as a tap inside it.
    const bool closeUp = Active(RadioItem);
    // The noise is muted by volume and not stopped, so opening the close-up needs no new Play
    // call.
    if (ThisSource) ThisSource->volume = closeUp ? kNoiseVolume : 0;

    // Any value but 0 shows a part, whereas the test for opening the radio further down asks for
    // exactly 1.
    SetActive(HeadphonesItemPart, PlayerPrefs::GetInt(SavedKeys::HeadphonesItemPart) != 0);
    SetActive(MicroItemPart, PlayerPrefs::GetInt(SavedKeys::MicroItemPart) != 0);
    SetActive(BatteryItemPart, PlayerPrefs::GetInt(SavedKeys::BatteryItemPart) != 0);

    if (closeUp) {
        for (int k = 0; k < 3; ++k) Tune(k);
        // The lamps stay lit for the second until Finish closes the close-up; `check` keeps the
        // call for help from starting again in each of those frames.
        if (Active(RadioLightGreen1) && Active(RadioLightGreen2) && Active(RadioLightGreen3) &&
            !check) {
            check = true;
            // Solved now: the way to the laboratory is saved at once, so that leaving the view
            // (or the game) before the close-up shuts cannot lose the call for help.
            PlayerPrefs::SetInt(SavedKeys::OpenLaba, 1);
            episodes::TapFeedback::Celebrate(RadioItem.Get());
            if (RadioItemSource) {
                RadioItemSource->clip = HelpMeClip;
                RadioItemSource->Play();
            }
            StartCoroutine("Finish");
        }
        // allowOpenRadio is still false here, so the tap that closes the close-up cannot reopen it
        // in the same frame through the code below.
        if (RadioClose && engine::Taps::IsTapped(RadioClose.Get())) {
            SetActive(RadioItem, false);
            PlaceBackArrow(0);
            Invoke("AllowRadioOpen", kReopenSeconds);
        }
    }

    const bool fitted = PlayerPrefs::GetInt(SavedKeys::MicroItemPart) == 1 &&
                        PlayerPrefs::GetInt(SavedKeys::BatteryItemPart) == 1 &&
                        PlayerPrefs::GetInt(SavedKeys::HeadphonesItemPart) == 1;
    // OpenLaba is 1 from the moment of solving, so a solved radio no longer opens, even after
    // AllowRadioOpen has run.
    if (fitted && PlayerPrefs::GetInt(SavedKeys::OpenLaba) == 0 && allowOpenRadio) {
        // The object is looked up again by name; if that finds nothing, the reference from Start
        // stays in use.
        if (engine::GameObject* radio = engine::GameObject::Find("TableRadioItem"))
            TableRadioItem = radio;
        // The press that fits the last part stays a fitting (the inventory may run first).
        if (TableRadioItem && engine::Taps::IsTapped(TableRadioItem.Get()) &&
            !InventoryTookThePress()) {
            SetActive(RadioItem, true);
            PlaceBackArrow(-100);
            allowOpenRadio = false;
        }
    }
}

// Moves one line by a frame's worth of time while its knob is held, or has it judged once the
// pointer is up. With the pointer off the knob or the game paused, neither lamp changes.
void TableRadioControll::Tune(int index) {
    const Tuner t = Tuners()[index];
    engine::GameObject* knob = t.knob->Get();
    engine::GameObject* line = t.line->Get();
    if (!knob || !line) return;
    if (engine::Taps::Contains(knob, engine::Taps::PointerWorld()) &&
        engine::Time::timeScale() != 0) {
        if (PointerHeld()) {
            const float dt = engine::Time::deltaTime();
            engine::Vec3 p = line->transform().localPosition();
            // In a frame of 0.02 s the line moves 1.5 * 0.02 = 0.03 units and the knob turns 150 *
            // 0.02 = 3 degrees. Crossing the whole way from -4.2 to 4.2 takes 8.4 / 1.5 = 5.6 s.
            p.x += (*t.right ? kLineSpeed : -kLineSpeed) * dt;
            line->transform().SetLocalPosition(p);
            // Clockwise (negative) while the line moves right.
            knob->transform().SetLocalRotation(knob->transform().localRotation() +
                                               (*t.right ? -kKnobSpeed : kKnobSpeed) * dt);
            SetActive(*t.blue, true);
        } else {
            SetActive(*t.blue, false);
            CheckLine(index);
        }
    }
    const float x = line->transform().localPosition().x;
    // The direction is set, not toggled. A line that overshoots to 4.22 and is still past 4.2 in
    // the next frame keeps moving back instead of flipping again.
    if (x >= kLineEnd) *t.right = false;
    if (x <= -kLineEnd) *t.right = true;
}

// Sets the green lamp both ways, so a line moved out of its window loses its light at the next
// check. For index 0, x = 1.6 and x = 1.9 light it, while 1.95 puts it out. At 1.5 units a second
// that window of 0.3 units passes in 0.2 s.
void TableRadioControll::CheckLine(int index) {
    const Tuner t = Tuners()[index];
    if (!t.line->Get()) return;
    const float x = t.line->Get()->transform().localPosition().x;
    const auto& window = kWindows[index];
    SetActive(*t.green, x >= window[0] && x <= window[1]);
}

void TableRadioControll::CheckLine1() {
    CheckLine(0);
}
void TableRadioControll::CheckLine2() {
    CheckLine(1);
}
void TableRadioControll::CheckLine3() {
    CheckLine(2);
}

void TableRadioControll::AllowRadioOpen() {
    allowOpenRadio = true;
}

// Sets the world x, keeps y and forces z to 0. The earlier x is not remembered: callers pass 0 to
// bring the arrow back and -100 to move it away.
void TableRadioControll::PlaceBackArrow(float x) {
    if (!TableRadioDown) return;
    const engine::Vec3 p = TableRadioDown->transform().position();
    TableRadioDown->transform().SetPosition({x, p.y, 0});
}

// The key written here already has this value from Update; the wait only leaves the solved
// close-up in sight for a second.
engine::Routine TableRadioControll::Finish() {
    co_await engine::WaitForSeconds(kFinishSeconds);
    PlaceBackArrow(0);
    SetActive(RadioItem, false);
    PlayerPrefs::SetInt(SavedKeys::OpenLaba, 1);
}

// Runs once per start of the component, so a part fitted later does not appear through this code.
// Fields left empty are skipped.
void RadioPartsController::Start() {
    if (headph && PlayerPrefs::GetInt(SavedKeys::HeadphonesItemPart) == 1) headph->SetActive(true);
    if (micro && PlayerPrefs::GetInt(SavedKeys::MicroItemPart) == 1) micro->SetActive(true);
    if (battery && PlayerPrefs::GetInt(SavedKeys::BatteryItemPart) == 1) battery->SetActive(true);
}

// Invoke and StartCoroutine pass "AllowRadioOpen" and "Finish" as text, so these names must match
// those strings.
static const engine::Register<TableRadioControll> kTableRadioControll(
    "TableRadioControll", [](engine::TypeBuilder<TableRadioControll>& t) {
        t.Method("CheckLine1", &TableRadioControll::CheckLine1);
        t.Method("CheckLine2", &TableRadioControll::CheckLine2);
        t.Method("CheckLine3", &TableRadioControll::CheckLine3);
        t.Method("AllowRadioOpen", &TableRadioControll::AllowRadioOpen);
        t.Routine("Finish", &TableRadioControll::Finish);
    });

static const engine::Register<RadioPartsController> kRadioPartsController(
    "RadioPartsController", [](engine::TypeBuilder<RadioPartsController>& t) {
        t.Field("micro", &RadioPartsController::micro);
        t.Field("headph", &RadioPartsController::headph);
        t.Field("battery", &RadioPartsController::battery);
    });

}  // namespace cellbreak::rooms
