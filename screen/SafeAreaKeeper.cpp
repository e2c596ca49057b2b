/*
 * Moves an object just far enough to bring its screen box into the allowed area. Update and
 * LateUpdate both run Keep, which takes back the last move, measures with ScreenBox, gets the
 * correction in pixels from IntoArea and converts it to the object's own units. The last move and
 * the position it led to are carried between runs, so repeated runs do not add up. TargetBoxes
 * applies the same measuring and the same area without moving anything.
 */
#include "screen/SafeAreaKeeper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace cellbreak::screen {
namespace {

// Strict comparisons: boxes that only touch along an edge do not overlap.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

engine::Rect ScreenRect() {
    return {0, 0, static_cast<float>(engine::Screen::width()),
            static_cast<float>(engine::Screen::height())};
}

bool Near(engine::Vec3 a, engine::Vec3 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f &&
           std::fabs(a.z - b.z) < 1e-3f;
}

// The size test comes first, because a box longer than the area cannot have both ends inside. For
// an area of 50..950, a box at 20..120 moves by 30, one at 900..1000 by -50, and one at 0..1100 by
// 500 - 550 = -50.
float AxisMove(float lo, float hi, float areaLo, float areaHi) {
    if (hi - lo > areaHi - areaLo) return (areaLo + areaHi) / 2 - (lo + hi) / 2;
    if (lo < areaLo) return areaLo - lo;
    if (hi > areaHi) return areaHi - hi;
    return 0;
}

}  // namespace

engine::Vec2 IntoArea(const engine::Rect& box, const engine::Rect& area) {
    return {AxisMove(box.x, box.xMax(), area.x, area.xMax()),
            AxisMove(box.y, box.yMax(), area.y, area.yMax())};
}

// An interface rectangle under a canvas takes precedence over a sprite; the sprite needs a main
// camera to be projected.
std::optional<engine::Rect> SafeAreaKeeper::ScreenBox() const {
    if (!gameObject().activeInHierarchy()) return std::nullopt;
    if (auto* rt = GetComponent<engine::RectTransform>(); rt && rt->rootCanvas())
        return rt->ScreenRect();
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    engine::Camera* cam = engine::Camera::main();
    if (!sprite || !cam) return std::nullopt;
    engine::Bounds b = sprite->bounds();
    if (b.empty) return std::nullopt;
    engine::Vec3 lo = cam->WorldToScreenPoint(b.min), hi = cam->WorldToScreenPoint(b.max);
    // The two projected corners may swap sides, for instance under a camera turned upside down;
    // min and fabs still give the lower left corner and a positive size.
    return engine::Rect{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
                        std::fabs(hi.y - lo.y)};
}

std::vector<engine::Rect> SafeAreaKeeper::TargetBoxes() {
    std::vector<engine::Rect> boxes;
    engine::Engine* engine = engine::Engine::Current();
    if (!engine) return boxes;
    for (const auto& obj : engine->objects())
        if (auto* keeper = obj->GetComponent<SafeAreaKeeper>())
            if (auto box = keeper->ScreenBox(); box && Overlaps(*box, ScreenRect())) {
                // Where the keeper puts it this frame, whether or not it has run yet.
                engine::Vec2 move = IntoArea(*box, keeper->Area());
                boxes.push_back({box->x + move.x, box->y + move.y, box->width, box->height});
            }
    return boxes;
}

// The origin is at the bottom left, so reducing the height cuts the strip off the top while y
// stays. A banner taller than the area leaves a height of 0, not a negative one.
engine::Rect SafeAreaKeeper::Area() const {
    engine::Rect area = engine::Screen::safeArea();
    // The banner sits at the top of the safe area (below a notch), as UiSaveAreaAnchor has it.
    area.height = std::max(0.0f, area.height - _banner.Pixels());
    return area;
}

void SafeAreaKeeper::Update() {
    Keep();
}

void SafeAreaKeeper::LateUpdate() {
    Keep();
}

void SafeAreaKeeper::Keep() {
    auto* rt = GetComponent<engine::RectTransform>();
    bool ui = rt && rt->rootCanvas();
    engine::Camera* cam = engine::Camera::main();
    if (!ui && !cam) return;
    auto where = [&] {
        if (ui) return engine::Vec3{rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
        return transform().position();
    };
    auto place = [&](engine::Vec3 p) {
        if (ui) {
            rt->anchoredPosition = {p.x, p.y};
            rt->ForceLayout();
        } else {
            transform().SetPosition(p);
        }
    };
    // Back home first: our own last move is undone, anyone else's move is the new home.
    engine::Vec3 now = where();
    // With home at x = 10 and an offset of 30, an object still at 40 returns to 10 before it is
    // measured; one found at 25 stays there and the offset is forgotten.
    if (_placed && Near(now, _where)) place(now - _offset);
    _placed = false;
    _offset = {};

    std::optional<engine::Rect> box = ScreenBox();
    if (!box || !Overlaps(*box, ScreenRect())) return;  // out of sight on purpose
    engine::Vec2 move = IntoArea(*box, Area());
    if (move.x == 0 && move.y == 0) return;
    engine::Vec3 delta;
    if (ui) {
        float local = rt->rect().width, shown = box->width;
        // Screen pixels per anchored unit, taken from the width and used for both axes: 100 units
        // shown as 200 pixels give 2, so a move of 30 pixels becomes 15 units. An empty width
        // falls back to 1.
        float scale = local > 0 && shown > 0 ? shown / local : 1;
        delta = {move.x / scale, move.y / scale, 0};
    } else {
        // Subtracting two converted screen points turns the pixel move into a world distance,
        // independent of where the camera stands. The z of the move stays 0, so the object keeps
        // its depth.
        engine::Vec3 a = cam->ScreenToWorldPoint({0, 0, 0});
        engine::Vec3 b = cam->ScreenToWorldPoint({move.x, move.y, 0});
        delta = {b.x - a.x, b.y - a.y, 0};
    }
    place(where() + delta);
    _placed = true;
    // Read back after placing, so the next run compares against the position as the object reports
    // it.
    _where = where();
    _offset = delta;
}

static const engine::Register<SafeAreaKeeper> kSafeAreaKeeper(
    "SafeAreaKeeper",
    [](engine::TypeBuilder<SafeAreaKeeper>& t) { t.Construct(&SafeAreaKeeper::Construct); });

}  // namespace cellbreak::screen
