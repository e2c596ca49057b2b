#pragma once
// Room2LeftControll: the view "Room2Left", where the fire axe (episode 3's item 2) hangs in the
// second room's left corner. A KeyedPickUpControll: the item "Axe" shows while "EP3Item2Picked"
// reads 0; a tap on it picks it, and OffAxe hands it to the inventory (Check2) a second later.

#include "game/rooms/KeyedPickUpControll.h"

namespace cellbreak::rooms {

class Room2LeftControll : public KeyedPickUpControll {
public:
    const KeyedPickUp& Row() const override;
};

}  // namespace cellbreak::rooms
