#pragma once
// RectTransform: the rectangle a UI element occupies inside its parent's rectangle, laid out as
// Unity lays it out. Anchors (fractions of the parent rect) give the reference the element is
// placed against; sizeDelta is the size beyond what the anchors span; anchoredPosition is the
// pivot's offset from the anchor reference point (the pivot-weighted point between the anchors).
//
// It sits beside the object's Transform and drives its localPosition x and y (z is left alone),
// so the Transform's scale and rotation apply to the element and its children, and a root
// Canvas makes the Transform's world space equal to screen pixels. Code that moves the
// Transform directly (a tween, an animation) moves the element: the next layout reads the move
// back into anchoredPosition. Layout runs before the frame's Update and when the UI is drawn,
// and on demand from ScreenRect. Layout is meaningful only under a Canvas; elsewhere the parent
// rectangle is empty. An object without a RectTransform passes its parent's rectangle on to its
// children. No layout groups or content-size fitting.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};   // lower-left anchor, a fraction of the parent rect
    Vec2 anchorMax{0.5f, 0.5f};   // upper-right anchor
    Vec2 pivot{0.5f, 0.5f};       // the element's origin, a fraction of its own rect
    Vec2 anchoredPosition{0, 0};  // pivot offset from the anchor reference point
    Vec2 sizeDelta{100, 100};     // size beyond what the anchors span

    // Lower-left corner relative to the lower-left anchor (Unity's offsetMin).
    Vec2 offsetMin() const;
    // Moves the lower-left corner, keeping the upper-right one.
    void SetOffsetMin(Vec2 value);
    // Upper-right corner relative to the upper-right anchor (Unity's offsetMax).
    Vec2 offsetMax() const;
    // Moves the upper-right corner, keeping the lower-left one.
    void SetOffsetMax(Vec2 value);
    // Sets the size along axis (0 x, 1 y) with the current anchors, keeping the pivot in place.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the element's own space (origin at the pivot), sized from the parent's
    // rectangle and the anchors. A root canvas's rectangle is the screen over the scale factor.
    Rect rect() const;
    // The element's rectangle in screen pixels (bottom-left origin) after layout, the canvas
    // scale and every local scale up the chain; rotation widens it to its bounding box.
    Rect ScreenRect() const;
    // Lays out the chain from the root canvas down to this element now.
    void ForceLayout() const;
    // The root canvas this element is laid out in, or nullptr.
    Canvas* rootCanvas() const;

    // Layout step: places the element in parentRect (the parent's rect()), reading a direct
    // move of the Transform back into anchoredPosition first. Returns this element's rect.
    Rect Layout(const Rect& parentRect);
    // The rectangle this element would have inside parentRect.
    Rect RectIn(const Rect& parentRect) const;
    // Screen-pixel bounding box of a rectangle given in this element's own space.
    Rect ToScreen(const Rect& local) const;

private:
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parentRect) const;

    bool _applied = false;
    Vec2 _appliedAnchored;   // anchoredPosition at the last layout
    Vec2 _appliedLocal;      // localPosition x, y written by the last layout
    Vec2 _appliedReference;  // anchor reference point used by the last layout
};

}  // namespace engine
