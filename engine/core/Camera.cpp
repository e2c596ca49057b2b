/*
 * Picks the main camera and converts points between screen pixels, viewport fractions and world
 * units. The two viewport and world conversions hold the orthographic arithmetic, and the screen
 * versions pass through them, so a change to the view's shape belongs there. Window size and
 * camera position are read again on each call, so results follow a resize or a move at once.
 * Rotation and scale of the transform play no part.
 */
#include "engine/core/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

// Cameras register while enabled, so main() looks through a short list, not every object.
void Camera::OnEnable() { Engine::Get().RegisterCamera(this, true); }
void Camera::OnDisable() { Engine::Get().RegisterCamera(this, false); }

// Ties go to the camera registered earliest, and re-enabling a camera moves it to the back of that
// list. The active check still matters, because a destroyed camera stays listed until its
// OnDisable runs at the end of the frame.
Camera* Camera::main() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : e->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::aspect() const { return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()); }
Rect Camera::pixelRect() const { return {0, 0, (float)Screen::width(), (float)Screen::height()}; }
int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

Vec3 Camera::ViewportToWorldPoint(Vec3 p) const {
    Vec3 cam = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // Maps 0..1 to -1..1 around the camera. With size 5, aspect 2 and the camera at x 0, halfW is
    // 10, so viewport x 0.75 gives 0.5 * 10 = 5.
    return {cam.x + (p.x * 2 - 1) * halfW, cam.y + (p.y * 2 - 1) * halfH, cam.z + p.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 p) const {
    return {p.x / (float)Screen::width(), p.y / (float)Screen::height(), p.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

Vec3 Camera::WorldToViewportPoint(Vec3 p) const {
    Vec3 cam = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    // Exact inverse of ViewportToWorldPoint: in the same view, world x 5 gives (5 / 10 + 1) / 2 =
    // 0.75.
    return {((p.x - cam.x) / halfW + 1) / 2, ((p.y - cam.y) / halfH + 1) / 2, p.z - cam.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 p) const {
    Vec3 v = WorldToViewportPoint(p);
    return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

Rect Camera::WorldRect() const {
    Vec3 a = ViewportToWorldPoint({0, 0, 0}), b = ViewportToWorldPoint({1, 1, 0});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

static const Register<Camera> kCamera("Camera", [](TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("depth", &Camera::depth);
});

}  // namespace engine
