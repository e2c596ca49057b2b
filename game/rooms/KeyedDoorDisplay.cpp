/*
 * Shares one lookup and one per-frame rule between views that differ only in the names they return
 * from virtual methods. Start needs Who and ObjectName; Update asks for Key each frame.
 */
#include "game/rooms/KeyedDoorDisplay.h"

#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rooms/ViewObjects.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

using engine::PlayerPrefs;
using shell::SavedKeys;

void KeyedDoorDisplay::Start() {
    Shown = ViewObjects::Find(Who(), ObjectName());
}

void KeyedDoorDisplay::Update() {
    const int value = PlayerPrefs::GetInt(Key());
    if (value == 1) {
        if (Shown) Shown->SetActive(true);
        // Outside the null test, so the extra step runs even when the object was not found.
        WhileOpen();
    }
    if (value == 0 && Shown) Shown->SetActive(false);
}

const char* Hallway3Controll::Key() const {
    return SavedKeys::EP3DoorOpen;
}

const char* Lab3DoorControll::Key() const {
    return SavedKeys::Lab3Door;
}

void Lab3DoorControll::WhileOpen() {
    // Repeated every frame while the door is open, always with the same value.
    PlayerPrefs::SetInt(SavedKeys::HintUsed(9), 1);
}

static const engine::Register<Hallway3Controll> kHallway3Controll("Hallway3Controll");
static const engine::Register<Lab3DoorControll> kLab3DoorControll("Lab3DoorControll");

}  // namespace cellbreak::rooms
