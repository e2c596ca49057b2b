/*
 * The four screw keys are the real state, and the objects are redrawn from them each frame. The
 * OffSkrew methods, registered by name, write one key each; Update notices when all four are out,
 * derives the finish key from that and shows the vent. The vent tap is tested at the top of
 * Update, before those steps, so opening the vent and leaving through it take separate frames.
 */
#include "game/rooms/EscapeRoomVentilationControll.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

namespace {
// Screw n has its key at index n - 1, so this order must match the cases in Screw.
const char* const kScrewKeys[4] = {SavedKeys::Skrew1, SavedKeys::Skrew2, SavedKeys::Skrew3,
                                   SavedKeys::Skrew4};

// Only the exact value 1 counts as out; a single screw with any other value keeps the vent closed.
bool AllScrewsOut() {
    for (const char* key : kScrewKeys)
        if (PlayerPrefs::GetInt(key) != 1) return false;
    return true;
}
}  // namespace

// Returns null both for a number outside 1 to 4 and for a screw the scene does not have, so
// callers test the result.
engine::GameObject* EscapeRoomVentilationControll::Screw(int number) const {
    switch (number) {
        case 1:
            return Skrew1.Get();
        case 2:
            return Skrew2.Get();
        case 3:
            return Skrew3.Get();
        case 4:
            return Skrew4.Get();
        default:
            return nullptr;
    }
}

// Inactive objects are included in the search because the vent and the screws are switched on and
// off by their keys. Applying the keys at once gives the right picture before the first Update.
void EscapeRoomVentilationControll::Start() {
    Ventilation = engine::GameObject::FindIncludingInactive("Ventilation");
    Skrew1 = engine::GameObject::FindIncludingInactive("Skrew1");
    Skrew2 = engine::GameObject::FindIncludingInactive("Skrew2");
    Skrew3 = engine::GameObject::FindIncludingInactive("Skrew3");
    Skrew4 = engine::GameObject::FindIncludingInactive("Skrew4");
    ThisSource = GetComponent<engine::AudioSource>();
    UnscrewBolts = engine::Resources::LoadClip("Chapter1/Sound/UnscrewBolts");
    ApplyScrews();
    ApplyVent();
}

void EscapeRoomVentilationControll::ApplyScrews() {
    for (int n = 1; n <= 4; ++n) {
        engine::GameObject* screw = Screw(n);
        if (!screw) continue;
        int value = PlayerPrefs::GetInt(kScrewKeys[n - 1]);
        if (value == 1) screw->SetActive(false);
        if (value == 0) screw->SetActive(true);
    }
}

void EscapeRoomVentilationControll::ApplyVent() {
    if (!Ventilation) return;
    int value = PlayerPrefs::GetInt(SavedKeys::Ep1Finish);
    if (value == 1) Ventilation->SetActive(true);
    if (value == 0) Ventilation->SetActive(false);
}

// The number must be 1 to 4 because it indexes kScrewKeys directly, and the four public wrappers
// pass just those. OffSkrew(3), for example, hides Skrew3 and writes the key at index 2.
void EscapeRoomVentilationControll::OffSkrew(int number) {
    if (ThisSource) {
        ThisSource->clip = UnscrewBolts;
        ThisSource->Play();
    }
    if (engine::GameObject* screw = Screw(number)) screw->SetActive(false);
    PlayerPrefs::SetInt(kScrewKeys[number - 1], 1);
}

void EscapeRoomVentilationControll::Update() {
    // On the frame where the fourth key is first seen as 1, the vent is still inactive here and is
    // shown only at the end of Update, so a tap can finish the episode from the next frame on.
    if (Ventilation && Ventilation->activeSelf() && AllScrewsOut() &&
        engine::Taps::IsTapped(Ventilation.Get()) &&
        PlayerPrefs::GetInt(SavedKeys::Ep1Finish) == 1) {
        LeaveToLevelSelect(SavedKeys::Episode1IsFinish);
        engine::Log::Info("Win");
    }
    ApplyScrews();
    // This runs on every frame while the screws are out, and repeating the two writes changes
    // nothing. The icon lookup is limited to once per visit by the flag.
    if (AllScrewsOut()) {
        PlayerPrefs::SetInt(SavedKeys::Ep1Finish, 1);
        PlayerPrefs::SetInt(SavedKeys::Item3Picked, 2);
        if (!test) {
            test = true;
            if (engine::GameObject* icon = engine::GameObject::Find("Item3"))
                icon->SetActive(false);
        }
    }
    // Comes after the finish key is written, so the vent appears in the same frame.
    ApplyVent();
}

static const engine::Register<EscapeRoomVentilationControll> kEscapeRoomVentilationControll(
    "EscapeRoomVentilationControll", [](engine::TypeBuilder<EscapeRoomVentilationControll>& t) {
        t.Method("OffSkrew1", &EscapeRoomVentilationControll::OffSkrew1);
        t.Method("OffSkrew2", &EscapeRoomVentilationControll::OffSkrew2);
        t.Method("OffSkrew3", &EscapeRoomVentilationControll::OffSkrew3);
        t.Method("OffSkrew4", &EscapeRoomVentilationControll::OffSkrew4);
    });

}  // namespace cellbreak::rooms
