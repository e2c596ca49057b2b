#pragma once
// WorldSpriteFullScreen: scales a world sprite every frame so that it fills the camera's width:
// s = ratio x camera size x 2 / (sprite width in pixels / pixels per unit), applied to x and y;
// z keeps the value set in `_scale`.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace cellbreak::screen {

class WorldSpriteFullScreen : public engine::Component {
public:
    // The sprite's size in pixels (only x is used).
    engine::Vec2 _spriteSize{100, 100};
    // The camera's orthographic size.
    float _cameraSize = 6.5f;
    float _pixelsPerUnit = 100;
    // Work value; its z is applied as it is.
    engine::Vec3 _scale = engine::Vec3::one();

    void Awake() override;
    void Update() override;

private:
    float _screenRatio = 0;
    engine::Ref<engine::Transform> _transform;
    bool _reported = false;
};

}  // namespace cellbreak::screen
