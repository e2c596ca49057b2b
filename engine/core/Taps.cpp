#include "engine/core/Taps.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"

namespace engine {

Vec2 Taps::PointerScreen() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).position;
    Vec3 m = Input::mousePosition();
    return {m.x, m.y};
}

Vec3 Taps::PointerWorld() {
    Camera* cam = Camera::main();
    Vec2 s = PointerScreen();
    if (!cam) return {s.x, s.y, 0};
    Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
    w.z = 0;
    return w;
}

bool Taps::PressedThisFrame() {
    if (Input::GetMouseButtonDown(0)) return true;
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}

bool Taps::Contains(const GameObject* obj, Vec3 world) {
    if (!obj || obj->IsDestroyed()) return false;
    auto* sr = obj->GetComponent<SpriteRenderer>();
    return sr && sr->bounds().Contains(world);
}

bool Taps::IsTapped(const GameObject* obj) {
    if (Time::timeScale() == 0 || !PressedThisFrame()) return false;
    return Contains(obj, PointerWorld());
}

}  // namespace engine
