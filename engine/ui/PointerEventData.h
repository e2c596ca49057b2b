#pragma once
// PointerEventData: what a UI pointer handler is told about the primary pointer (mouse or first
// finger). Positions are screen pixels with the origin at the bottom-left.

#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    Vec2 position;                   // where the pointer is now
    Vec2 pressPosition;              // where it went down
    Vec2 delta;                      // movement since the last event
    GameObject* hit = nullptr;       // topmost raycast target under the pointer now
    GameObject* pressHit = nullptr;  // topmost raycast target where it went down
    bool dragging = false;
};

}  // namespace engine
