/*
 * Ties the microphone to the inherited pick-up logic with a single row, and makes the class and
 * its routine known by name.
 */
#include "game/rooms/Room1LeftControll.h"

#include "engine/core/Registry.h"
#include "game/shell/SavedKeys.h"

namespace cellbreak::rooms {

const KeyedPickUp& Room1LeftControll::Row() const {
    // The key and the number go together: EP3Item3Picked belongs to inventory item 3.
    static const KeyedPickUp row{"Room1LeftControll", "Microphone",
                                 shell::SavedKeys::EP3Item3Picked, 3, "OffMicrophone"};
    return row;
}

static const engine::Register<Room1LeftControll> kRoom1LeftControll(
    "Room1LeftControll", [](engine::TypeBuilder<Room1LeftControll>& t) {
        t.Routine("OffMicrophone", &Room1LeftControll::OffItem);
    });

}  // namespace cellbreak::rooms
