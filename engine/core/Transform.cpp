/*
 * Converts positions, rotations and scales between local and world space and edits the
 * parent/child links. Only local values are stored; world values are recomputed on request by
 * walking the _parent chain, so nothing has to be refreshed when an ancestor moves. World setters
 * convert back through the parent, and SetParent combines both directions to keep an object in
 * place. _parent and the parent's _children describe the same link and must change together.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Turns p counter-clockwise about z and leaves z alone: (1, 0) by 90 degrees becomes about (0, 1).
// Zero degrees returns p exactly, without rounding.
Vec3 Rotate(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    float r = degrees * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

}  // namespace

void Transform::SetLocalPosition(Vec3 p) { _localPosition = p; }
void Transform::SetLocalScale(Vec3 s) { _localScale = s; }
void Transform::SetLocalRotation(float degrees) { _localRotation = degrees; }

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    // Each level scales, then rotates, then translates, from this transform up to the root. With
    // scale 2, rotation 90 and position (5, 0), local (1, 0) becomes (2, 0), (0, 2), then (5, 2).
    for (const Transform* t = this; t; t = t->_parent) p = Rotate(p.Scaled(t->_localScale), t->_localRotation) + t->_localPosition;
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Recursion undoes the outermost ancestor first; this level is then undone in reverse order:
    // translation, rotation, scale.
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = Rotate(p - _localPosition, -_localRotation);
    // An axis scaled to 0 has no inverse, so its coordinate becomes 0 instead of infinity.
    auto div = [](float v, float s) { return s == 0 ? 0 : v / s; };
    return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

Vec3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

void Transform::SetPosition(Vec3 worldPosition) {
    _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
}

Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent) s = s.Scaled(t->_localScale);
    return s;
}

float Transform::rotation() const {
    float r = 0;
    for (const Transform* t = this; t; t = t->_parent) r += t->_localRotation;
    return r;
}

void Transform::SetRotation(float worldDegrees) {
    _localRotation = worldDegrees - (_parent ? _parent->rotation() : 0);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    // Refuse cycles: the new parent may not be one of our descendants.
    for (Transform* t = parent; t; t = t->_parent)
        if (t == this) return;
    // World values must be read before the links change, since they are computed through the old
    // parent.
    Vec3 world = position();
    float worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = _gameObject->activeInHierarchy();
    if (_parent) std::erase(_parent->_children, this);
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        _gameObject->_sceneIndex = parent->_gameObject->_sceneIndex;
    }
    if (worldPositionStays) {
        SetPosition(world);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
        // Unlike in InverseTransformPoint, a zero parent scale keeps the world value as the local
        // one. Otherwise world scale 2 under parent scale 4 gives 0.5.
        auto div = [](float v, float s) { return s == 0 ? v : v / s; };
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    if (wasActive != _gameObject->activeInHierarchy()) _gameObject->RefreshActivation();
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? _children[index] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first live match at each level without backtracking: for "a/b" with two
        // children "a", only the first is searched for "b".
        for (Transform* c : current->_children)
            if (!c->_gameObject->IsDestroyed() && c->_gameObject->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : _children) {
        if (c->_gameObject->IsDestroyed()) continue;
        if (c->_gameObject->name() == name) return c;
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    for (size_t i = 0; i < _parent->_children.size(); ++i)
        if (_parent->_children[i] == this) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    std::erase(siblings, this);
    // Clamped after the removal, so index counts positions without this transform: in [A, B, C],
    // moving A to 2 gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(_parent ? static_cast<int>(_parent->_children.size()) : 0); }

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

}  // namespace engine
