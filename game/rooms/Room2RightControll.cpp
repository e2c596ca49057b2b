/*
 * Supplies the one row that makes the inherited pick-up logic handle the headphones, and registers
 * the class with its routine.
 */
#include "game/rooms/Room2RightControll.h"

#include "engine/core/Registry.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

const KeyedPickUp& Room2RightControll::Row() const {
    static const KeyedPickUp row{"Room2RightControll", "Headphones",
                                 shell::SavedKeys::EP3Item1Picked, 1, "OffHeadphones"};
    return row;
}

static const engine::Register<Room2RightControll> kRoom2RightControll(
    "Room2RightControll", [](engine::TypeBuilder<Room2RightControll>& t) {
        // Registers the inherited OffItem under this view's routine name, which the row repeats.
        t.Routine("OffHeadphones", &Room2RightControll::OffItem);
    });

}  // namespace cellbreak::rooms
