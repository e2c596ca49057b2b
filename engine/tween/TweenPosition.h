#pragma once
// TweenPosition: tweens the object's local position between from and to (see Tweener). On a UI
// element the move is taken up into its RectTransform's anchoredPosition.
//
// Scene JSON: {"type": "TweenPosition", "from": [0, 0, 0], "to": [0, 200, 0], "duration": 0.4}

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace engine {

class TweenPosition : public Tweener {
public:
    Vec3 from;  // local position at factor 0
    Vec3 to;    // local position at factor 1

protected:
    void Sample(float eased) override;
};

}  // namespace engine
