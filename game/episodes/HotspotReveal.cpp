/*
 * Collects the objects that would react to a tap, then uses that one list for both the outlines
 * and the cursor shape. Update refills the list each frame and, while a reveal runs, copies it
 * into the outlined references. Draw is a single static contributor to the render list: it walks
 * the enabled components and works out each box afresh. Reveal only sets a real-time deadline and
 * a first set of outlines; Update ends it. OnEnable and OnDisable keep the shared list of live
 * components that Draw depends on.
 */
#include "game/episodes/HotspotReveal.h"

#include <algorithm>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Cursor.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/core/Taps.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvents.h"
#include "game/episodes/EpisodeInventory.h"
#include "game/episodes/EpisodeMoveControll.h"
#include "game/rooms/PickUpItem.h"

namespace cellbreak::episodes {

namespace {

// A warm yellow line on a dark rim, over a faint wash, reads on every episode's palette.
constexpr engine::Color kLine{1.0f, 0.84f, 0.29f, 1.0f};
constexpr engine::Color kRim{0.07f, 0.09f, 0.11f, 0.85f};
constexpr engine::Color kWash{1.0f, 0.84f, 0.29f, 0.16f};
constexpr float kLinePixels = 4;
// Rim and line are centred on the same edge, so the 8-pixel rim shows 2 pixels of dark on either
// side of the 4-pixel line.
constexpr float kRimPixels = 8;
constexpr float kMarginPixels = 6;

// A function-local static is built on first use, whatever the initialization order of other files.
// Entries can be empty references, so readers test each one.
std::vector<engine::Ref<HotspotReveal>>& Live() {
    static std::vector<engine::Ref<HotspotReveal>> live;
    return live;
}

// The hit object may be a child of the button, such as its label, so the search climbs through the
// parents until it meets a Button or runs out.
bool OverButton(engine::Vec2 screen) {
    for (engine::GameObject* obj = engine::UiEvents::HitTest(screen); obj;) {
        if (obj->GetComponent<engine::Button>()) return true;
        engine::Transform* parent = obj->transform().parent();
        obj = parent ? &parent->gameObject() : nullptr;
    }
    return false;
}

// A frame of four bars around a top-left-origin box, above the world and below the interface.
void Frame(std::vector<engine::DrawItem>& items, engine::Rect box, float thickness,
           engine::Color color, int order) {
    auto bar = [&](float cx, float cy, float w, float h) {
        engine::DrawItem item;
        item.layer = engine::DrawItem::kWorldLayer + 2;
        item.order = order;
        item.center = {cx, cy};
        item.size = {w, h};
        item.color = color;
        items.push_back(item);
    };
    const float x0 = box.x, y0 = box.y, x1 = box.xMax(), y1 = box.yMax();
    // Bars are centred on the box edges and lengthened by one thickness to fill the corners: a box
    // 100 wide with thickness 8 gets horizontal bars 108 wide, reaching 4 pixels past each side.
    const float w = box.width + thickness, h = box.height + thickness;
    bar((x0 + x1) / 2, y0, w, thickness);
    bar((x0 + x1) / 2, y1, w, thickness);
    bar(x0, (y0 + y1) / 2, thickness, h);
    bar(x1, (y0 + y1) / 2, thickness, h);
}

}  // namespace

void HotspotReveal::Hotspots(std::vector<engine::GameObject*>& out) {
    // Entries the caller already had in the vector lie before this index and are neither filtered
    // nor compared.
    const std::size_t first = out.size();
    if (engine::GameObject* episode = engine::GameObject::Find("Inventory")) {
        if (auto* move = episode->GetComponent<EpisodeMoveControll>()) move->OpenArrows(out);
        if (auto* inventory = episode->GetComponent<EpisodeInventory>()) inventory->UseTargets(out);
    }
    rooms::PickUpItem::TakeableItems(out);
    // Out of reach (moved off the screen) answers nothing; one object named twice counts once.
    auto begin = out.begin() + static_cast<std::ptrdiff_t>(first);
    auto end = std::remove_if(begin, out.end(),
                              [](const engine::GameObject* obj) { return !ScreenBox(obj); });
    // For each kept object, later copies of the same pointer are squeezed out and the end moves
    // in, so A, B, A becomes A, B and first appearances keep their order.
    for (auto it = begin; it != end; ++it) end = std::remove(it + 1, end, *it);
    out.erase(end, out.end());
}

std::optional<engine::Rect> HotspotReveal::ScreenBox(const engine::GameObject* obj) {
    engine::Camera* cam = engine::Camera::main();
    if (!obj || !cam || !obj->activeInHierarchy()) return std::nullopt;
    auto* sprite = obj->GetComponent<engine::SpriteRenderer>();
    if (!sprite) return std::nullopt;
    const engine::Bounds b = sprite->bounds();
    if (b.empty) return std::nullopt;
    // Opposite corners are projected and then put in order, so the rectangle has a non-negative
    // size even if projection swaps them.
    const engine::Vec3 lo = cam->WorldToScreenPoint(b.min);
    const engine::Vec3 hi = cam->WorldToScreenPoint(b.max);
    engine::Rect r{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
                   std::fabs(hi.y - lo.y)};
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // Partial overlap is enough: a box at x = -50 is dropped when 40 wide (right edge -10) but
    // kept when 60 wide.
    if (r.xMax() < 0 || r.yMax() < 0 || r.x > w || r.y > h) return std::nullopt;
    return r;
}

void HotspotReveal::OnEnable() {
    // The static initializer runs once, so however many components are enabled, Draw is registered
    // once and nothing is outlined twice.
    static const int contributor = engine::RenderList::AddContributor(&HotspotReveal::Draw);
    (void)contributor;
    Live().push_back(this);
}

void HotspotReveal::OnDisable() {
    // Empty references are swept out together with this component's own entry.
    std::erase_if(Live(),
                  [this](const engine::Ref<HotspotReveal>& r) { return !r || r.Get() == this; });
    _outlined.clear();
    _revealing = false;
    // Update no longer sets the shape after this, so a hand left showing would otherwise stay.
    engine::Cursor::SetShape(engine::CursorShape::Arrow);
}

void HotspotReveal::Reveal() {
    if (engine::Time::timeScale() == 0) return;
    _scratch.clear();
    Hotspots(_scratch);
    std::vector<std::string> names;
    for (engine::GameObject* obj : _scratch) names.push_back(obj->name());
    // Only the copied names are sorted, which gives a stable log line; the outlined objects keep
    // the order in which they were found.
    std::sort(names.begin(), names.end());
    std::string line = "Hotspots:";
    for (std::size_t i = 0; i < names.size(); ++i) line += (i ? ", " : " ") + names[i];
    engine::Log::Info(line);
    // Calling this during a reveal moves the deadline to a full period from now.
    _until = engine::Time::realtimeAsDouble() + kRevealSeconds;
    _revealing = true;
    _outlined.assign(_scratch.begin(), _scratch.end());
}

void HotspotReveal::End() {
    _revealing = false;
    _outlined.clear();
    engine::Log::Info("Hotspots hidden");
}

void HotspotReveal::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::H)) Reveal();

    const bool paused = engine::Time::timeScale() == 0;
    // The scratch list holds raw pointers, so it is refilled before each use and not relied on
    // across frames; _outlined keeps references instead. During a pause it stays empty, which also
    // blanks a running reveal while its deadline goes on.
    _scratch.clear();
    if (!paused) Hotspots(_scratch);

    if (_revealing) {
        if (engine::Time::realtimeAsDouble() >= _until)
            End();
        else
            _outlined.assign(_scratch.begin(), _scratch.end());
    }

    const engine::Vec2 pointer = engine::Taps::PointerScreen();
    // Buttons are tested first and regardless of the pause, so those of a pause panel still show
    // the hand.
    bool hand = OverButton(pointer);
    if (!hand && !paused && !engine::Taps::IsCovered(pointer)) {
        const engine::Vec3 world = engine::Taps::PointerWorld();
        for (engine::GameObject* obj : _scratch)
            if (engine::Taps::Contains(obj, world)) {
                hand = true;
                break;
            }
    }
    engine::Cursor::SetShape(hand ? engine::CursorShape::Hand : engine::CursorShape::Arrow);
}

void HotspotReveal::Draw(std::vector<engine::DrawItem>& items) {
    const float height = static_cast<float>(engine::Screen::height());
    for (const auto& reveal : Live()) {
        if (!reveal || !reveal->_revealing) continue;
        for (const auto& ref : reveal->_outlined) {
            std::optional<engine::Rect> box = ScreenBox(ref.Get());
            // An object that has vanished or left the screen since Update is skipped. For the flip
            // below, a box from y 100 to 150 on a 720-pixel-high screen gets its top at 720 - 150
            // - 6 = 564 and a height of 62.
            if (!box) continue;
            // Screen boxes are bottom-left origin; draw items top-left.
            engine::Rect r{box->x - kMarginPixels, height - box->yMax() - kMarginPixels,
                           box->width + 2 * kMarginPixels, box->height + 2 * kMarginPixels};
            engine::DrawItem wash;
            wash.layer = engine::DrawItem::kWorldLayer + 2;
            wash.center = {r.x + r.width / 2, r.y + r.height / 2};
            wash.size = {r.width, r.height};
            wash.color = kWash;
            items.push_back(wash);
            Frame(items, r, kRimPixels, kRim, 1);
            Frame(items, r, kLinePixels, kLine, 2);
        }
    }
}

static const engine::Register<HotspotReveal> kHotspotReveal(
    "HotspotReveal",
    [](engine::TypeBuilder<HotspotReveal>& t) { t.Method("Reveal", &HotspotReveal::Reveal); });

}  // namespace cellbreak::episodes
