#pragma once
// Room2RightControll: the view "Room2Right", where the headphones (episode 3's item 1) hang on a
// hook of the second room's right wall. A KeyedPickUpControll: the item "Headphones" shows while
// "EP3Item1Picked" reads 0; a tap on it picks it, and OffHeadphones hands it to the inventory
// (Check1) a second later.

#include "game/rooms/KeyedPickUpControll.h"

namespace cellbreak::rooms {

class Room2RightControll : public KeyedPickUpControll {
public:
    const KeyedPickUp& Row() const override;
};

}  // namespace cellbreak::rooms
