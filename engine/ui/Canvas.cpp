/*
 * Keeps a list of the enabled canvases and maps each root's space onto the screen. OnEnable and
 * OnDisable maintain the list, and RootCanvases() filters and sorts it at each call. Scale, size
 * and sort order are worked out by walking up the parents each time, with nothing cached, so a
 * reparented canvas is right at the next call. UpdateRoot() has to run before world positions
 * under a root are read as pixels.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

namespace engine {
namespace {

// Enabled canvases. Refs read empty once their engine is gone, so no teardown is needed.
std::vector<Ref<Canvas>>& Registered() {
    static std::vector<Ref<Canvas>> all;
    return all;
}

Canvas* ParentCanvas(const Canvas& c) {
    for (Transform* t = c.transform().parent(); t; t = t->parent())
        if (Canvas* p = t->gameObject().GetComponent<Canvas>()) return p;
    return nullptr;
}

}  // namespace

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    auto& all = Registered();
    // Dropping this canvas before adding it keeps one entry per canvas; the same pass clears refs
    // whose canvas is gone.
    std::erase_if(all, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
    all.push_back(this);
    UiEvents::EnsureInstalled();
}

void Canvas::OnDisable() {
    std::erase_if(Registered(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = ParentCanvas(*c)) c = p;
    return const_cast<Canvas*>(c);
}

float Canvas::scaleFactor() const {
    // The root's scaler decides for the whole tree, so a CanvasScaler on a nested canvas has no
    // effect here.
    Canvas* root = rootCanvas();
    auto* scaler = root->gameObject().GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->effectiveScale() : 1.0f;
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

Rect Canvas::rootRect() const {
    Vec2 s = size();
    return {-s.x / 2, -s.y / 2, s.x, s.y};
}

int Canvas::effectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting) return sortingOrder;
    // The recursion ends at the first overriding canvas or at the root, so the parent is non-null
    // here.
    return ParentCanvas(*this)->effectiveSortingOrder();
}

void Canvas::UpdateRoot() {
    if (!isRootCanvas()) return;
    float s = scaleFactor();
    Transform& t = transform();
    Vec3 centre{Screen::width() / 2.0f, Screen::height() / 2.0f, t.position().z};
    if (!t.parent()) {
        t.SetLocalRotation(0);
        t.SetLocalScale({s, s, 1});
        t.SetLocalPosition(centre);
        return;
    }
    // Under a world object: undo its transform so that the canvas still maps to the screen.
    t.SetRotation(0);
    // The local scale is divided by the parent's: with s = 2 under a parent scaled by 4 it becomes
    // 0.5, which is 2 again in world space. A parent scale of 0 cannot be undone, so the value is
    // kept to avoid dividing by zero.
    Vec3 ps = t.parent()->lossyScale();
    auto div = [](float v, float p) { return p == 0 ? v : v / p; };
    t.SetLocalScale({div(s, ps.x), div(s, ps.y), div(1, ps.z)});
    t.SetPosition(centre);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    auto& all = Registered();
    // Purging the dead refs first is what lets the loop below use r.Get() without a null check.
    std::erase_if(all, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> roots;
    for (auto& r : all) {
        Canvas* c = r.Get();
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    }
    // The list is in the order of enabling, which need not be the hierarchy's.
    std::sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        return a->gameObject().order() < b->gameObject().order();
    });
    return roots;
}

static const Register<Canvas> kCanvas("Canvas", [](TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
});

}  // namespace engine
