/*
 * Holds the battery's row of data for the inherited pick-up logic and registers the class, with no
 * state of its own.
 */
#include "game/rooms/Room1RightControll.h"

#include "engine/core/Registry.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

const KeyedPickUp& Room1RightControll::Row() const {
    static const KeyedPickUp row{"Room1RightControll", "Battery", shell::SavedKeys::EP3Item4Picked,
                                 4, "OffBattery"};
    return row;
}

static const engine::Register<Room1RightControll> kRoom1RightControll(
    "Room1RightControll", [](engine::TypeBuilder<Room1RightControll>& t) {
        // This string and the row's last one are the same name, so change both together.
        t.Routine("OffBattery", &Room1RightControll::OffItem);
    });

}  // namespace cellbreak::rooms
