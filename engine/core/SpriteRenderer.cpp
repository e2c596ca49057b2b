/*
 * Computes the world-space boxes of sprites and colliders and registers both component types with
 * their fields. Both boxes come from the same corner transform, and the collider can borrow its
 * size from the sprite on its object.
 */
#include "engine/core/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {
namespace {

// World box of a local rectangle centred at offset with size, under t's world transform.
Bounds WorldBox(const Transform& t, Vec2 offset, Vec2 size) {
    Bounds b;
    float hx = size.x / 2, hy = size.y / 2;
    const Vec3 corners[4] = {{offset.x - hx, offset.y - hy, 0}, {offset.x + hx, offset.y - hy, 0},
                             {offset.x - hx, offset.y + hy, 0}, {offset.x + hx, offset.y + hy, 0}};
    // All four corners are needed because rotation or a negative scale can make any of them the
    // extreme one: a 2 by 2 square turned 45 degrees gets a box about 2.83 wide. The first corner
    // seeds both ends, so Bounds' initial values never widen the result.
    for (int i = 0; i < 4; ++i) {
        Vec3 w = t.TransformPoint(corners[i]);
        if (i == 0) {
            b.min = b.max = w;
        } else {
            b.min = {std::min(b.min.x, w.x), std::min(b.min.y, w.y), std::min(b.min.z, w.z)};
            b.max = {std::max(b.max.x, w.x), std::max(b.max.y, w.y), std::max(b.max.z, w.z)};
        }
    }
    b.empty = false;
    return b;
}

}  // namespace

Bounds SpriteRenderer::bounds() const {
    if (IsDestroyed() || !gameObject().activeInHierarchy()) return {};
    return WorldBox(transform(), {0, 0}, size);
}

Bounds BoxCollider::bounds() const {
    if (IsDestroyed() || !gameObject().activeInHierarchy()) return {};
    Vec2 s = size;
    // Only a size of zero on both axes borrows; {2, 0} is kept as it is. The size is read at each
    // call, so later changes to the sprite's size carry over.
    if (s.x == 0 && s.y == 0)
        if (auto* sr = gameObject().GetComponent<SpriteRenderer>()) s = sr->size;
    return WorldBox(transform(), offset, s);
}

static const Register<SpriteRenderer> kSpriteRenderer("SpriteRenderer", [](TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("size", &SpriteRenderer::size);
    t.Field("color", &SpriteRenderer::color);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
});

static const Register<BoxCollider> kBoxCollider("BoxCollider", [](TypeBuilder<BoxCollider>& t) {
    t.Field("size", &BoxCollider::size);
    t.Field("offset", &BoxCollider::offset);
});

}  // namespace engine
