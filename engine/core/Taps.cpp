/*
 * Decides whether a press reaches the game world and which sprite it meets. Cover tokens register
 * entries in one shared list, and the press and hold tests consult that list at the pointer's
 * position. IsTapped chains the press test, the conversion to world space and the sprite's box,
 * and a match stamps the current frame so that HitThisFrame can report it later.
 */
#include "engine/core/Taps.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct CoverEntry {
    std::uint64_t id;
    TapCover::AreaTest isOver;  // empty: the whole screen
};

struct Covers {
    std::vector<CoverEntry> entries;
    // Starts at 1 because a token with id 0 covers nothing.
    std::uint64_t nextId = 1;
};

Covers& C() {
    static Covers covers;
    return covers;
}

}  // namespace

// ---------------------------------------------------------------- covers

TapCover::TapCover(AreaTest isOver) : _id(C().nextId++) {
    C().entries.push_back({_id, std::move(isOver)});
}

TapCover TapCover::FullScreen() {
    return TapCover(AreaTest{});
}

TapCover TapCover::Area(AreaTest isOver) {
    // An area that can never be asked covers nothing, rather than everything.
    if (!isOver) return TapCover();
    return TapCover(std::move(isOver));
}

TapCover::TapCover(TapCover&& other) noexcept : _id(std::exchange(other._id, 0)) {}

// The old cover is dropped first; otherwise its entry would stay listed with no token left to
// remove it.
TapCover& TapCover::operator=(TapCover&& other) noexcept {
    if (this != &other) {
        Reset();
        _id = std::exchange(other._id, 0);
    }
    return *this;
}

TapCover::~TapCover() {
    Reset();
}

void TapCover::Reset() {
    if (_id == 0) return;
    std::erase_if(C().entries, [id = _id](const CoverEntry& e) { return e.id == id; });
    _id = 0;
}

bool Taps::IsCovered(Vec2 screen) {
    // Copied: an area test may look objects up, and nothing it does may disturb the walk.
    std::vector<CoverEntry> entries = C().entries;
    // The empty test must be checked first, since calling an empty std::function throws.
    return std::any_of(entries.begin(), entries.end(),
                       [screen](const CoverEntry& e) { return !e.isOver || e.isOver(screen); });
}

int Taps::CoverCount() {
    return static_cast<int>(C().entries.size());
}

// nextId is not rewound, so an old token's Reset cannot remove a cover made afterwards: if 3 was
// the last id, the next is 4.
void Taps::ResetCovers() {
    C().entries.clear();
}

// ---------------------------------------------------------------- pointer and taps

Vec2 Taps::PointerScreen() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).position;
    Vec3 m = Input::mousePosition();
    return {m.x, m.y};
}

Vec3 Taps::PointerWorld() {
    Camera* cam = Camera::main();
    Vec2 s = PointerScreen();
    // Without a main camera the screen position is passed through unconverted.
    if (!cam) return {s.x, s.y, 0};
    Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
    w.z = 0;
    return w;
}

bool Taps::PointerDownThisFrame() {
    if (Input::GetMouseButtonDown(0)) return true;
    return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}

bool Taps::PressedThisFrame() {
    return PointerDownThisFrame() && !IsCovered(PointerScreen());
}

bool Taps::Held() {
    bool held = Input::GetMouseButton(0);
    if (!held && Input::touchCount() > 0) {
        TouchPhase p = Input::GetTouch(0).phase;
        // A touch that is ending can still be listed in this frame, so its phase is checked too.
        held = p != TouchPhase::Ended && p != TouchPhase::Canceled;
    }
    // Tested where the pointer is now, so a hold dragged onto a covered area stops counting there.
    return held && !IsCovered(PointerScreen());
}

namespace {
// Storing the frame number instead of a flag means nothing has to be cleared between frames.
long long _hitFrame = -1;
}  // namespace

bool Taps::Contains(const GameObject* obj, Vec3 world) {
    if (!obj || obj->IsDestroyed()) return false;
    auto* sr = obj->GetComponent<SpriteRenderer>();
    const bool inside = sr && sr->bounds().Contains(world);
    if (inside && PointerDownThisFrame()) MarkHit();
    return inside;
}

bool Taps::HitThisFrame() {
    return _hitFrame == Time::frameCount();
}

void Taps::MarkHit() {
    _hitFrame = Time::frameCount();
}

bool Taps::IsTapped(const GameObject* obj) {
    // These checks come before Contains, so a tap refused here does not mark a hit.
    if (Time::timeScale() == 0 || !PressedThisFrame()) return false;
    return Contains(obj, PointerWorld());
}

}  // namespace engine
