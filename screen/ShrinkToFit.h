#pragma once
// ShrinkToFit: lets an interface element's content, laid out for a designed size, fit a smaller
// room. The element's RectTransform spans the room it may take (stretched between its
// neighbours); every frame the element is scaled uniformly, about its pivot, by the largest
// factor up to 1 at which `size` fits that room. It never enlarges. Children keep their own
// layout; they are only drawn (and hit) smaller.
//
// Use: a block of fixed-size cards between a title and a row of buttons, on screens where a
// banner and a notch leave less height than the block was drawn for.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace cellbreak::screen {

class ShrinkToFit : public engine::Component {
public:
    // The size the content was laid out for, in canvas units.
    engine::Vec2 size{100, 100};

    void Update() override;
};

}  // namespace cellbreak::screen
