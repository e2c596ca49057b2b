/*
 * Binds the handle to the inherited pick-up logic through one row of data, and registers the class
 * together with its pick routine.
 */
#include "game/rooms/Lab1LeftControll.h"

#include "engine/core/Registry.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

const KeyedPickUp& Lab1LeftControll::Row() const {
    static const KeyedPickUp row{"Lab1LeftControll", "Handle", shell::SavedKeys::EP3Item7Picked, 7,
                                 "OffHandle"};
    return row;
}

static const engine::Register<Lab1LeftControll> kLab1LeftControll(
    "Lab1LeftControll", [](engine::TypeBuilder<Lab1LeftControll>& t) {
        // Must stay equal to the row's last string, the name the routine goes by.
        t.Routine("OffHandle", &Lab1LeftControll::OffItem);
    });

}  // namespace cellbreak::rooms
