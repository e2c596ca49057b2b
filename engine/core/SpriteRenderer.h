#pragma once
// SpriteRenderer: draws a picture as a world-space rectangle of a given size (world units),
// tinted by a colour, ordered by sorting order (then z, farther first, then hierarchy order).
// Its world bounds are the rectangle under the object's world transform; an inactive object
// has an empty box.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Sprite;

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    // World size of the picture at scale 1.
    Vec2 size{1, 1};
    Color color;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    // World-space box (z extent 0 at the object's world z); empty when inactive.
    Bounds bounds() const;
    // Alpha shortcut used by fades.
    void SetAlpha(float a) { color.a = a; }
};

// Box collider: receives OnMouseDown for its object when it is the topmost collider under a
// press. Size and offset in local units; a zero size takes the sprite's size.
class BoxCollider : public Component {
public:
    Vec2 size{0, 0};
    Vec2 offset{0, 0};
    Bounds bounds() const;
};

}  // namespace engine
