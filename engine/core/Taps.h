#pragma once
// The one tap test of the system, used by every subsystem.
//
// A tap hits an object when (1) the pointer's screen position (mouse or first touch),
// converted to a world position with the main camera and with z set to 0, lies inside the
// world-space bounds of the object's sprite (borders included, on all three axes, so only
// sprites lying at z = 0 can be hit), (2) the time scale is not 0, and (3) the primary button
// went down in this frame. An inactive object has an empty box and cannot be hit.

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Taps {
public:
    // True when this frame's press hits obj's sprite (the three conditions above).
    static bool IsTapped(const GameObject* obj);
    // The pointer (first touch if any, else mouse) converted to world with z = 0.
    static Vec3 PointerWorld();
    // Pointer screen position: first touch if any, else mouse.
    static Vec2 PointerScreen();
    // The primary press went down in this frame.
    static bool PressedThisFrame();
    // Whether obj's sprite contains the world point.
    static bool Contains(const GameObject* obj, Vec3 world);
};

}  // namespace engine
