#pragma once
// TweenScale: tweens the object's local scale between from and to (see Tweener).
//
// Scene JSON: {"type": "TweenScale", "from": [1, 1, 1], "to": [1.2, 1.2, 1], "style": 2}

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace engine {

class TweenScale : public Tweener {
public:
    Vec3 from = Vec3::one();  // local scale at factor 0
    Vec3 to = Vec3::one();    // local scale at factor 1

protected:
    void Sample(float eased) override;
};

}  // namespace engine
