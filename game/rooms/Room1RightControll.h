#pragma once
// Room1RightControll: the view "Room1Right", where the battery (episode 3's item 4) stands on the
// first room's shelf. A KeyedPickUpControll: the item "Battery" shows while "EP3Item4Picked" reads
// 0; a tap on it picks it, and OffBattery hands it to the inventory (Check4) a second later.

#include "game/rooms/KeyedPickUpControll.h"

namespace cellbreak::rooms {

class Room1RightControll : public KeyedPickUpControll {
public:
    const KeyedPickUp& Row() const override;
};

}  // namespace cellbreak::rooms
