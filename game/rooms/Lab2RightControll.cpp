/*
 * Gives the inherited pick-up logic the timer's object name, saved key, item number and routine
 * name, and registers the class.
 */
#include "game/rooms/Lab2RightControll.h"

#include "engine/core/Registry.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

const KeyedPickUp& Lab2RightControll::Row() const {
    static const KeyedPickUp row{"Lab2RightControll", "Timer", shell::SavedKeys::EP3Item5Picked, 5,
                                 "OffTimer"};
    return row;
}

static const engine::Register<Lab2RightControll> kLab2RightControll(
    "Lab2RightControll", [](engine::TypeBuilder<Lab2RightControll>& t) {
        // OffItem is inherited; only the name it is registered under belongs to this view.
        t.Routine("OffTimer", &Lab2RightControll::OffItem);
    });

}  // namespace cellbreak::rooms
