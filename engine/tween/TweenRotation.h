#pragma once
// TweenRotation: tweens the object's local rotation about z between from and to, in degrees
// (see Tweener). No shortest-path wrapping: 0 to 270 turns three quarters, not back a quarter.
//
// Scene JSON: {"type": "TweenRotation", "from": 0, "to": 360, "style": 1}   ([x, y, z] works too)

#include "engine/tween/AngleZ.h"
#include "engine/tween/Tweener.h"

namespace engine {

class TweenRotation : public Tweener {
public:
    AngleZ from;  // degrees at factor 0
    AngleZ to;    // degrees at factor 1

protected:
    void Sample(float eased) override;
};

}  // namespace engine
