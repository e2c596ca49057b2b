/*
 * Flattens the canvas trees into one list by a recursive walk. Each call works on its own copy of
 * the inherited state and passes it down, so a change made for one branch never reaches its
 * siblings. One sequence counter runs through all canvases, so numbers keep rising from one canvas
 * to the next.
 */
#include "engine/ui/UiScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/RenderList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Inherited {
    int64_t layer = 0;
    float alpha = 1;
    bool blocksRaycasts = true;
};

void Walk(GameObject& obj, const Rect& parentRect, Inherited state, bool isRoot, uint64_t& sequence,
          std::vector<UiScene::Element>& out) {
    if (obj.IsDestroyed() || !obj.activeSelf()) return;
    if (!isRoot)
        if (auto* nested = obj.GetComponent<Canvas>()) {
            if (!nested->enabled()) return;
            if (nested->overrideSorting)
                state.layer = DrawItem::kCanvasLayer + nested->sortingOrder;
        }
    // Groups on one object apply in component order. With 0.5 inherited, a group of alpha 0.5
    // gives 0.25; a group that ignores its parents replaces the product, which also discards
    // groups handled earlier on this same object.
    for (auto* group : obj.GetComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        float a = Mathf::Clamp01(group->alpha);
        if (group->ignoreParentGroups) {
            state.alpha = a;
            state.blocksRaycasts = group->blocksRaycasts;
        } else {
            state.alpha *= a;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
    }
    auto* rt = obj.GetComponent<RectTransform>();
    // The root already gets its final rectangle from the canvas, so its RectTransform is not laid
    // out again here.
    Rect own = isRoot || !rt ? parentRect : rt->Layout(parentRect);  // plain objects pass it on
    if (rt)
        for (auto& c : obj.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || g->IsDestroyed() || !g->enabled()) continue;
            out.push_back({g, state.layer, sequence++, state.alpha, state.blocksRaycasts, own,
                           rt->ToScreen(own)});
        }
    // Children may be re-parented by what runs later; walk a copy of the list.
    std::vector<Transform*> children = obj.transform().children();
    for (Transform* child : children) Walk(child->gameObject(), own, state, false, sequence, out);
}

}  // namespace

std::vector<UiScene::Element> UiScene::Collect() {
    std::vector<Element> out;
    uint64_t sequence = 1;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->UpdateRoot();
        Inherited state;
        state.layer = DrawItem::kCanvasLayer + canvas->sortingOrder;
        Walk(canvas->gameObject(), canvas->rootRect(), state, true, sequence, out);
    }
    return out;
}

}  // namespace engine
