#pragma once
// Transform: position, scale and rotation about z of an object, relative to its parent, and
// the hierarchy. World values compose the parents' (scale, then rotation, then translation).
// Every GameObject has exactly one, created with it.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);
    // Rotation about z in degrees, relative to the parent.
    float localRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);

    // World position; setting it keeps the parent and computes the local position.
    Vec3 position() const;
    void SetPosition(Vec3 worldPosition);
    // World scale (product of the parents' scales; rotation of non-uniform parents ignored).
    Vec3 lossyScale() const;
    // World rotation about z in degrees.
    float rotation() const;
    void SetRotation(float worldDegrees);
    // Moves the object by delta in world space.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    // Point conversions between this transform's local space and world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return _parent; }
    // Re-parents; worldPositionStays keeps the world position (true by default).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Finds a child by name, inactive ones too; "a/b" walks a path of children.
    Transform* Find(std::string_view path) const;
    // Finds a descendant at any depth by name (inactive ones too), depth first.
    Transform* FindDeep(std::string_view name) const;
    // Index among the parent's children.
    int GetSiblingIndex() const;
    // Moves this transform to index among its siblings (clamped); UI draws later siblings on top.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();

private:
    friend class GameObject;
    friend class Engine;
    void MarkChanged();
    Vec3 _localPosition;
    Vec3 _localScale = Vec3::one();
    float _localRotation = 0;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace engine
