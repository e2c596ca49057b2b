/*
 * Each frame the picture is set from the exit's key, then the exit object is looked up and a tap
 * on it is tested against two saved keys.
 */
#include "game/rooms/ExitRoomController.h"

#include "engine/core/Registry.h"
#include "engine/core/Taps.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

void ExitRoomController::Start() {
    Background1 = Required("Background1");
    Background2 = Required("Background2");
    Required("FinishEP2");
}

void ExitRoomController::Update() {
    ApplyOpenPicture(Background1.Get(), Background2.Get(),
                     PlayerPrefs::GetInt(SavedKeys::FinishEP2));
    FinishEP2 = engine::GameObject::Find("FinishEP2");
    // Both keys are needed: with FinishEP2 at 1 but CanFinishEP2 at 0 the door looks open, yet a
    // tap does nothing. A missing exit object ends the test at once.
    if (FinishEP2 && engine::Taps::IsTapped(FinishEP2.Get()) &&
        PlayerPrefs::GetInt(SavedKeys::FinishEP2) == 1 &&
        PlayerPrefs::GetInt(SavedKeys::CanFinishEP2) == 1)
        LeaveToLevelSelect(SavedKeys::Episode2IsFinish);
}

static const engine::Register<ExitRoomController> kExitRoomController("ExitRoomController");

}  // namespace cellbreak::rooms
