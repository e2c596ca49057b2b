/*
 * Recomputes a uniform x and y scale from the screen's aspect ratio, so a resize shows at the next
 * Update. Awake caches the transform, and Update checks its two divisors before it uses them.
 */
#include "screen/WorldSpriteFullScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace cellbreak::screen {

void WorldSpriteFullScreen::Awake() {
    _transform = &transform();
}

void WorldSpriteFullScreen::Update() {
    if (_spriteSize.x <= 0 || _pixelsPerUnit <= 0) {
        // Update runs every frame, so the flag keeps a bad setting to one log line.
        if (!_reported)
            engine::Log::Error(
                "WorldSpriteFullScreen on '" + gameObject().name() +
                "': '_spriteSize' x and '_pixelsPerUnit' must be above 0; the scale is left alone");
        _reported = true;
        return;
    }
    _screenRatio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // The view is 2 * size * ratio units wide: 13 * 0.5 = 6.5 for size 6.5. A 200 pixel sprite at
    // 100 per unit is 2 units wide, so s = 3.25.
    const float s = _screenRatio * _cameraSize * (1.0f / (_spriteSize.x / _pixelsPerUnit)) * 2.0f;
    _scale.x = s;
    _scale.y = s;
    if (_transform) _transform->SetLocalScale({s, s, _scale.z});
}

static const engine::Register<WorldSpriteFullScreen> kWorldSpriteFullScreen(
    "WorldSpriteFullScreen", [](engine::TypeBuilder<WorldSpriteFullScreen>& t) {
        t.Field("_spriteSize", &WorldSpriteFullScreen::_spriteSize);
        t.Field("_cameraSize", &WorldSpriteFullScreen::_cameraSize);
        t.Field("_pixelsPerUnit", &WorldSpriteFullScreen::_pixelsPerUnit);
        t.Field("_scale", &WorldSpriteFullScreen::_scale);
    });

}  // namespace cellbreak::screen
