#pragma once
// Orthographic camera. One main camera per view, at (0, 0, -10) looking down +z, orthographic
// size 5 (half the view height in world units) unless the scene says otherwise. It covers the
// whole window: screen point (0, 0) is the bottom-left corner.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0, 0, 0, 1};
    // Cameras with depth higher draw later; the main camera is the first active one tagged
    // "MainCamera", else the first active camera.
    int depth = 0;

    // The main camera of the loaded views, or nullptr.
    static Camera* main();

    float aspect() const;
    // Pixel rectangle covered by the camera (the whole screen).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Screen pixels (bottom-left origin) to world; z of the result is camera z + p.z.
    Vec3 ScreenToWorldPoint(Vec3 p) const;
    // Viewport (0..1 on both axes) to world; z of the result is camera z + p.z.
    Vec3 ViewportToWorldPoint(Vec3 p) const;
    Vec3 WorldToScreenPoint(Vec3 p) const;
    Vec3 WorldToViewportPoint(Vec3 p) const;
    Vec3 ScreenToViewportPoint(Vec3 p) const;
    // World rectangle seen by the camera.
    Rect WorldRect() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
