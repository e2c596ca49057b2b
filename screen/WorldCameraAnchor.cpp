/*
 * Turns an anchor number and the screen's aspect ratio into a local position at an edge or the
 * middle of an orthographic view. Update refreshes _screenRatio and calls Rebuild on a change;
 * Rebuild picks one row step for y and one column step for x, which write into the shared
 * _newPosition, and then applies it. A change of the camera's size alone is not noticed and needs
 * an explicit Rebuild.
 */
#include "screen/WorldCameraAnchor.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace cellbreak::screen {

engine::Camera* WorldCameraAnchor::Cam() const {
    if (engine::Camera* c = _camera.Get()) return c;
    return engine::Camera::main();
}

void WorldCameraAnchor::Awake() {
    _transform = &transform();
}

void WorldCameraAnchor::Update() {
    const float ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // Set before Rebuild, because Left and Right read it.
    _screenRatio = ratio;
    // Going from 1080 to 1081 pixels at a height of 1920 shifts the ratio by about 0.0005, which
    // is below the tolerance.
    if (std::fabs(ratio - _lastScreenRatio) > 0.001f || _anchorId != _lastAnchorId) Rebuild();
    _lastScreenRatio = ratio;
    _lastAnchorId = _anchorId;
}

void WorldCameraAnchor::Rebuild() {
    engine::Camera* cam = Cam();
    if (!cam || !_transform) return;
    _newPosition = cam->transform().position();
    _newPosition.z = _transform->position().z;
    // Needs anchors numbered row by row from 0: 5 gives 5 / 3 = 1 (Middle) and 5 % 3 = 2 (Right).
    switch (static_cast<int>(_anchorId) / 3) {
        case 0:
            Top();
            break;
        case 1:
            Middle();
            break;
        default:
            Bottom();
            break;
    }
    switch (static_cast<int>(_anchorId) % 3) {
        case 0:
            Left();
            break;
        case 1:
            Center();
            break;
        default:
            Right();
            break;
    }
    _transform->SetLocalPosition(_newPosition);
}

void WorldCameraAnchor::Top() {
    if (engine::Camera* cam = Cam()) _newPosition.y = cam->orthographicSize;
}
void WorldCameraAnchor::Middle() {
    _newPosition.y = 0;
}
void WorldCameraAnchor::Bottom() {
    if (engine::Camera* cam = Cam()) _newPosition.y = -cam->orthographicSize;
}
void WorldCameraAnchor::Left() {
    // The size is half the view's height, so size times ratio is half its width: 5 * 1.5 puts the
    // left edge at -7.5.
    if (engine::Camera* cam = Cam()) _newPosition.x = -cam->orthographicSize * _screenRatio;
}
void WorldCameraAnchor::Center() {
    _newPosition.x = 0;
}
void WorldCameraAnchor::Right() {
    if (engine::Camera* cam = Cam()) _newPosition.x = cam->orthographicSize * _screenRatio;
}

static const engine::Register<WorldCameraAnchor> kWorldCameraAnchor(
    "WorldCameraAnchor", [](engine::TypeBuilder<WorldCameraAnchor>& t) {
        t.Field("_anchorId", &WorldCameraAnchor::_anchorId);
        t.Field("_camera", &WorldCameraAnchor::_camera);
        t.Method("Rebuild", &WorldCameraAnchor::Rebuild);
    });

}  // namespace cellbreak::screen
