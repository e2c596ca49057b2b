/*
 * Computes an element's rectangle from its anchors, pivot and size, and writes its place into the
 * Transform. Sizes come from recursion up the parents to the root canvas and need no layout pass,
 * while positions are right only after Layout() has run from the top down. ForceLayout() does that
 * for one element's chain of ancestors, and ScreenRect() calls it before converting to pixels. A
 * root canvas takes its rectangle from the Canvas, so its own anchors are ignored.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

Vec2 Scale(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The root canvas on obj itself, if any.
Canvas* RootCanvasOn(const GameObject& obj) {
    Canvas* c = obj.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

}  // namespace

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition - Scale(sizeDelta, pivot);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition + Scale(sizeDelta, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vec2 value) {
    Vec2 offset = value - offsetMin();
    sizeDelta = sizeDelta - offset;
    // Moves the low edge and leaves the high one in place. With size 100, pivot 0.5 and position 0
    // the edges are -50 and 50; setting the low one to -30 gives size 80 and position 10, so the
    // high edge is still 50.
    anchoredPosition = anchoredPosition + Scale(offset, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vec2 value) {
    Vec2 offset = value - offsetMax();
    sizeDelta = sizeDelta + offset;
    // The mirror case: the position moves by the pivot's share of the change, which leaves the low
    // edge where it was.
    anchoredPosition = anchoredPosition + Scale(offset, pivot);
}

// Axis 0 is the width, and any other value the height. The part the anchors already span is
// subtracted: for a width of 300 in an 800 wide parent with anchors 0 and 1, sizeDelta.x becomes
// -500.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Rect parent = ParentRect();
    if (axis == 0)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

// The result is relative to the pivot, which is the local origin. Anchors 0.25 and 0.75 in an 800
// wide parent with sizeDelta.x 20 give a width of 420, and x is -210 for a pivot of 0.5.
Rect RectTransform::RectIn(const Rect& parentRect) const {
    Vec2 size{(anchorMax.x - anchorMin.x) * parentRect.width + sizeDelta.x,
              (anchorMax.y - anchorMin.y) * parentRect.height + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::ParentRect() const {
    // A parent without a RectTransform passes its own parent's rectangle on.
    for (Transform* parent = transform().parent(); parent; parent = parent->parent()) {
        if (Canvas* c = RootCanvasOn(parent->gameObject())) return c->rootRect();
        if (auto* rt = parent->gameObject().GetComponent<RectTransform>()) return rt->rect();
    }
    // With no canvas or RectTransform above, the parent is an empty rectangle.
    return {};
}

Rect RectTransform::rect() const {
    if (Canvas* c = RootCanvasOn(gameObject())) return c->rootRect();
    return RectIn(ParentRect());
}

Vec2 RectTransform::AnchorReference(const Rect& p) const {
    // Unclamped, so that a pivot outside 0..1 continues past the anchors instead of sticking to
    // one.
    return {p.x + p.width * Mathf::LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x),
            p.y + p.height * Mathf::LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y)};
}

Rect RectTransform::Layout(const Rect& parentRect) {
    if (Canvas* c = RootCanvasOn(gameObject())) return c->rootRect();  // driven by the canvas
    Transform& t = transform();
    Vec3 local = t.localPosition();
    // If anchoredPosition is unchanged since the last pass but the Transform is not where that
    // pass put it, the move is taken over. With reference 100 and position 20 the element was
    // placed at 120; moved to 150, it gets position 50. The old reference is subtracted, so a
    // parent resized meanwhile does not distort the result. If both changed, anchoredPosition
    // wins, and on the first pass the Transform's x and y are simply overwritten.
    if (_applied && anchoredPosition == _appliedAnchored &&
        (local.x != _appliedLocal.x || local.y != _appliedLocal.y))
        anchoredPosition =
            Vec2{local.x, local.y} - _appliedReference;  // the Transform was moved directly
    Vec2 reference = AnchorReference(parentRect);
    Vec2 placed = reference + anchoredPosition;
    t.SetLocalPosition({placed.x, placed.y, local.z});
    _applied = true;
    _appliedAnchored = anchoredPosition;
    _appliedLocal = placed;
    _appliedReference = reference;
    return RectIn(parentRect);
}

Canvas* RectTransform::rootCanvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = RootCanvasOn(t->gameObject())) return c;
    return nullptr;
}

// Although const, this moves the Transforms of the element and its ancestors, and can update their
// anchoredPosition.
void RectTransform::ForceLayout() const {
    // The chain from this element up to (not including) the root canvas, laid out top down.
    std::vector<GameObject*> chain;
    Canvas* root = nullptr;
    for (Transform* t = &transform(); t; t = t->parent()) {
        if ((root = RootCanvasOn(t->gameObject()))) break;
        chain.push_back(&t->gameObject());
    }
    Rect parentRect;
    if (root) {
        // The root's scale and position must be set for world positions below it to be pixels.
        root->UpdateRoot();
        parentRect = root->rootRect();
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        auto* rt = (*it)->GetComponent<RectTransform>();
        // An object without a RectTransform leaves parentRect as it is, in agreement with
        // ParentRect().
        if (rt) parentRect = rt->Layout(parentRect);
    }
}

Rect RectTransform::ToScreen(const Rect& local) const {
    const Transform& t = transform();
    const Vec3 corners[4] = {{local.x, local.y, 0},
                             {local.xMax(), local.y, 0},
                             {local.x, local.yMax(), 0},
                             {local.xMax(), local.yMax(), 0}};
    // All four corners are needed because rotation can make any of them the extreme one. The
    // result is the upright bounding box: a 100x100 square turned by 45 degrees gives about
    // 141x141.
    Vec3 lo = t.TransformPoint(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vec3 p = t.TransformPoint(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::ScreenRect() const {
    // Comes first because ToScreen() reads the Transform, which may be stale after a change to
    // anchors or screen size.
    ForceLayout();
    return ToScreen(rect());
}

static const Register<RectTransform> kRectTransform(
    "RectTransform", [](TypeBuilder<RectTransform>& t) {
        t.Field("anchorMin", &RectTransform::anchorMin);
        t.Field("anchorMax", &RectTransform::anchorMax);
        t.Field("pivot", &RectTransform::pivot);
        t.Field("anchoredPosition", &RectTransform::anchoredPosition);
        t.Field("sizeDelta", &RectTransform::sizeDelta);
    });

}  // namespace engine
