#pragma once
// Lab2RightControll: the view "Lab2Right", where the timer (episode 3's item 5) lies on the second
// laboratory's right bench. A KeyedPickUpControll: the item "Timer" shows while "EP3Item5Picked"
// reads 0; a tap on it picks it, and OffTimer hands it to the inventory (Check5) a second later.

#include "game/rooms/KeyedPickUpControll.h"

namespace cellbreak::rooms {

class Lab2RightControll : public KeyedPickUpControll {
public:
    const KeyedPickUp& Row() const override;
};

}  // namespace cellbreak::rooms
