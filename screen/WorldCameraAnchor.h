#pragma once
// WorldCameraAnchor: pins a world object to one of the nine points of the orthographic
// camera's view (AnchorId) and follows the screen's aspect ratio. Every frame it compares the
// ratio and the anchor with the last ones and rebuilds the position when either changed (the
// first frame always rebuilds).
//
// The position is relative to the camera: the result lands on that point of the screen when the
// object is a child of the camera or the camera stands at the origin. z stays the object's own.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "screen/AnchorId.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace cellbreak::screen {

class WorldCameraAnchor : public engine::Component {
public:
    // The point of the view to pin to (set in the scene; may change at run time).
    AnchorId _anchorId = AnchorId::MiddleCenter;
    // The orthographic camera (set in the scene; the main camera when empty).
    engine::Ref<engine::Camera> _camera;

    // Recomputes the position from the camera, the ratio and the anchor.
    void Rebuild();
    // The six position steps: rows set y to h, 0, -h; columns x to -h*ratio, 0, h*ratio
    // (h = the camera's orthographic size).
    void Top();
    void Middle();
    void Bottom();
    void Left();
    void Center();
    void Right();

    void Awake() override;
    void Update() override;

private:
    engine::Camera* Cam() const;

    engine::Ref<engine::Transform> _transform;
    engine::Vec3 _newPosition;
    float _screenRatio = 0;
    float _lastScreenRatio = 15478.0f;  // no screen has it, so the first frame rebuilds
    AnchorId _lastAnchorId = AnchorId::MiddleCenter;
};

}  // namespace cellbreak::screen
