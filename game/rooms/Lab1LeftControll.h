#pragma once
// Lab1LeftControll: the view "Lab1Left", where the door handle (episode 3's item 7) lies on the
// first laboratory's left table. A KeyedPickUpControll: the item "Handle" shows while
// "EP3Item7Picked" reads 0; a tap on it picks it, and OffHandle hands it to the inventory (Check7)
// a second later.

#include "game/rooms/KeyedPickUpControll.h"

namespace cellbreak::rooms {

class Lab1LeftControll : public KeyedPickUpControll {
public:
    const KeyedPickUp& Row() const override;
};

}  // namespace cellbreak::rooms
