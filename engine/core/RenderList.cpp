/*
 * Gathers the visible sprites of the current engine, lets the registered contributors append their
 * own items, and sorts the lot into draw order. Contributors live in one process-wide map keyed by
 * a rising id, so they run in the order they were added. Hash folds the per-item hashes in list
 * order, so the same items in another order count as a different picture.
 */
#include "engine/core/RenderList.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/SpriteRenderer.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::map<int, RenderList::Contributor>& Contributors() {
    static std::map<int, RenderList::Contributor> c;
    return c;
}

void CollectWorld(std::vector<DrawItem>& out) {
    Engine* engine = Engine::Current();
    Camera* cam = Camera::main();
    if (!engine || !cam) return;
    // The view is 2 * orthographicSize units high: with a height of 1080 and a size of 5, one unit
    // is 108 pixels.
    float pxPerUnit = Screen::height() / (2 * cam->orthographicSize);
    for (auto& obj : engine->objects()) {
        if (obj->IsDestroyed() || !obj->activeInHierarchy()) continue;
        for (auto* sr : obj->GetComponents<SpriteRenderer>()) {
            if (!sr->enabled() || sr->color.a <= 0) continue;
            Transform& t = obj->transform();
            Vec3 p = t.position();
            Vec3 s = cam->WorldToScreenPoint(p);
            Vec3 scale = t.lossyScale();
            DrawItem item;
            item.layer = DrawItem::kWorldLayer;
            item.order = sr->sortingOrder;
            item.depth = p.z;
            item.sequence = obj->order();
            // Screen points count y from the bottom and draw items from the top, so y is turned
            // over. That reverses the sense of rotation too, hence the minus below.
            item.center = {s.x, Screen::height() - s.y};
            item.size = {std::fabs(sr->size.x * scale.x) * pxPerUnit, std::fabs(sr->size.y * scale.y) * pxPerUnit};
            item.rotation = -t.rotation();
            item.sprite = sr->sprite;
            item.color = sr->color;
            // The size lost its sign above, so a negative scale becomes a flip here, and it
            // cancels a flip the sprite already has.
            item.flipX = sr->flipX != (scale.x < 0);
            item.flipY = sr->flipY != (scale.y < 0);
            out.push_back(std::move(item));
        }
    }
}

template <class T>
void Mix(uint64_t& h, const T& v) {
    // Raw bytes are hashed, so pass plain scalars: padding inside a struct could make equal values
    // differ.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
}

}  // namespace

int RenderList::AddContributor(Contributor contributor) {
    static int next = 1;
    Contributors()[next] = std::move(contributor);
    return next++;
}

void RenderList::RemoveContributor(int id) { Contributors().erase(id); }

std::vector<DrawItem> RenderList::Collect() {
    std::vector<DrawItem> items;
    CollectWorld(items);
    for (auto& [id, c] : Contributors()) c(items);
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    return items;
}

// Depth and sequence are left out: they affect the picture through the sort order, which Hash
// picks up.
uint64_t RenderList::HashItem(const DrawItem& d) {
    uint64_t h = 1469598103934665603ull;
    Mix(h, d.kind);
    Mix(h, d.layer); Mix(h, d.order); Mix(h, d.bold); Mix(h, d.wrap);
    Mix(h, d.center.x); Mix(h, d.center.y); Mix(h, d.size.x); Mix(h, d.size.y); Mix(h, d.rotation);
    Mix(h, d.color.r); Mix(h, d.color.g); Mix(h, d.color.b); Mix(h, d.color.a);
    Mix(h, d.flipX); Mix(h, d.flipY); Mix(h, d.fill); Mix(h, d.fillOrigin); Mix(h, d.fillAmount);
    // The picture by its serial, not its address: a picture made from a file (a downloaded
    // one) and freed can leave its address to the next, which must not pass for the old one.
    Mix(h, d.sprite ? d.sprite->serial : uint64_t(0));
    Mix(h, d.fontSize); Mix(h, d.alignH); Mix(h, d.alignV);
    for (char c : d.text) Mix(h, c);
    Mix(h, d.text.size());
    return h;
}

uint64_t RenderList::Hash(const std::vector<DrawItem>& items) {
    uint64_t h = 1469598103934665603ull;
    for (const DrawItem& d : items) Mix(h, HashItem(d));
    Mix(h, items.size());
    return h;
}

}  // namespace engine
