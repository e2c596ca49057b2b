#pragma once
// Lab2LeftControll: the view "Lab2Left", where the lighter (episode 3's item 6) lies by the second
// laboratory's left sink. A KeyedPickUpControll: the item "Lighter" shows while "EP3Item6Picked"
// reads 0; a tap on it picks it, and OffLighter hands it to the inventory (Check6) a second later.

#include "game/rooms/KeyedPickUpControll.h"

namespace cellbreak::rooms {

class Lab2LeftControll : public KeyedPickUpControll {
public:
    const KeyedPickUp& Row() const override;
};

}  // namespace cellbreak::rooms
