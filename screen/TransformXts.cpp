/*
 * Replaces chosen coordinates of a transform's position by reading the whole vector, swapping in
 * the new values and writing it back through one setter call. The first half works on world
 * positions, the second on positions relative to the parent, and the overloads that take a Vec2
 * forward to the two-float ones.
 */
#include "screen/TransformXts.h"

namespace cellbreak::screen {

void TransformXts::SetX(engine::Transform& t, float x) {
    auto p = t.position();
    t.SetPosition({x, p.y, p.z});
}
void TransformXts::SetY(engine::Transform& t, float y) {
    auto p = t.position();
    t.SetPosition({p.x, y, p.z});
}
void TransformXts::SetZ(engine::Transform& t, float z) {
    auto p = t.position();
    t.SetPosition({p.x, p.y, z});
}
// Both coordinates go out in one write, so the transform is not left at the new x with the old y
// in between.
void TransformXts::SetXY(engine::Transform& t, float x, float y) {
    auto p = t.position();
    t.SetPosition({x, y, p.z});
}
void TransformXts::SetXY(engine::Transform& t, engine::Vec2 position) {
    SetXY(t, position.x, position.y);
}

void TransformXts::SetLocalX(engine::Transform& t, float x) {
    auto p = t.localPosition();
    t.SetLocalPosition({x, p.y, p.z});
}
void TransformXts::SetLocalY(engine::Transform& t, float y) {
    auto p = t.localPosition();
    t.SetLocalPosition({p.x, y, p.z});
}
void TransformXts::SetLocalZ(engine::Transform& t, float z) {
    auto p = t.localPosition();
    t.SetLocalPosition({p.x, p.y, z});
}
void TransformXts::SetLocalXY(engine::Transform& t, float x, float y) {
    auto p = t.localPosition();
    t.SetLocalPosition({x, y, p.z});
}
void TransformXts::SetLocalXY(engine::Transform& t, engine::Vec2 localPosition) {
    SetLocalXY(t, localPosition.x, localPosition.y);
}

}  // namespace cellbreak::screen
