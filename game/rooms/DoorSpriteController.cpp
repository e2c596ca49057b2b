/*
 * A single check when the view starts: the object switches itself off if the saved lock key reads
 * 0, and nothing here switches it on again.
 */
#include "game/rooms/DoorSpriteController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

void DoorSpriteController::Start() {
    if (engine::PlayerPrefs::GetInt(shell::SavedKeys::GratingLock) == 0)
        gameObject().SetActive(false);
}

static const engine::Register<DoorSpriteController> kDoorSpriteController("DoorSpriteController");

}  // namespace cellbreak::rooms
