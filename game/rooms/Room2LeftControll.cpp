/*
 * Names the axe's object, saved key, number and routine for the inherited pick-up logic, and
 * registers the class under its own name.
 */
#include "game/rooms/Room2LeftControll.h"

#include "engine/core/Registry.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

const KeyedPickUp& Room2LeftControll::Row() const {
    // Initialised on the first call; later calls return the same row.
    static const KeyedPickUp row{"Room2LeftControll", "Axe", shell::SavedKeys::EP3Item2Picked, 2,
                                 "OffAxe"};
    return row;
}

static const engine::Register<Room2LeftControll> kRoom2LeftControll(
    "Room2LeftControll", [](engine::TypeBuilder<Room2LeftControll>& t) {
        t.Routine("OffAxe", &Room2LeftControll::OffItem);
    });

}  // namespace cellbreak::rooms
