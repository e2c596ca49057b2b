#pragma once
// ClearOfTapTargets: keeps an interface element (the remark bubble) from covering the tap
// targets of the view. Every frame (LateUpdate) it takes the element's rectangle where the
// scene and its anchors put it and, while it overlaps the box of a target kept by a
// SafeAreaKeeper (arrows, the inventory panel, hint buttons), raises it until its bottom edge
// is `gap` pixels above that box. It undoes its own lift before measuring again, so the
// element returns to its place when nothing is in the way.
//
// Does not: move sideways, shrink the element, or move above the top of the safe area.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace cellbreak::screen {

class ClearOfTapTargets : public engine::Component {
public:
    // Screen pixels left between the element and a target below it.
    float gap = 8;

    void LateUpdate() override;

private:
    bool _lifted = false;
    engine::Vec2 _where;  // anchored position after the lift
    float _lift = 0;      // canvas units
};

}  // namespace cellbreak::screen
