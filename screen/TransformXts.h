#pragma once
// TransformXts: replace some coordinates of a transform's world or local position and keep
// the others.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace cellbreak::screen {

class TransformXts {
public:
    // World position: replace x, y, z or x and y.
    static void SetX(engine::Transform& t, float x);
    static void SetY(engine::Transform& t, float y);
    static void SetZ(engine::Transform& t, float z);
    static void SetXY(engine::Transform& t, float x, float y);
    static void SetXY(engine::Transform& t, engine::Vec2 position);
    // Local position: replace x, y, z or x and y.
    static void SetLocalX(engine::Transform& t, float x);
    static void SetLocalY(engine::Transform& t, float y);
    static void SetLocalZ(engine::Transform& t, float z);
    static void SetLocalXY(engine::Transform& t, float x, float y);
    static void SetLocalXY(engine::Transform& t, engine::Vec2 localPosition);
};

}  // namespace cellbreak::screen
