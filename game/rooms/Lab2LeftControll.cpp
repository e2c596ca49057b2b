/*
 * Describes the lighter to the inherited pick-up logic in one row and registers the class by name,
 * adding no behaviour of its own.
 */
#include "game/rooms/Lab2LeftControll.h"

#include "engine/core/Registry.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

const KeyedPickUp& Lab2LeftControll::Row() const {
    // A function-local static, so the returned reference stays valid after the call.
    static const KeyedPickUp row{"Lab2LeftControll", "Lighter", shell::SavedKeys::EP3Item6Picked, 6,
                                 "OffLighter"};
    return row;
}

static const engine::Register<Lab2LeftControll> kLab2LeftControll(
    "Lab2LeftControll", [](engine::TypeBuilder<Lab2LeftControll>& t) {
        t.Routine("OffLighter", &Lab2LeftControll::OffItem);
    });

}  // namespace cellbreak::rooms
