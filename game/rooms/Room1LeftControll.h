#pragma once
// Room1LeftControll: the view "Room1Left", where the microphone (episode 3's item 3) lies on the
// first room's desk. A KeyedPickUpControll: the item "Microphone" shows while "EP3Item3Picked"
// reads 0; a tap on it picks it, and OffMicrophone hands it to the inventory (Check3) a second
// later.

#include "game/rooms/KeyedPickUpControll.h"

namespace cellbreak::rooms {

class Room1LeftControll : public KeyedPickUpControll {
public:
    const KeyedPickUp& Row() const override;
};

}  // namespace cellbreak::rooms
