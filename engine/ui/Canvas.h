#pragma once
// Canvas: the root of a screen-space overlay UI. Its rectangle covers the whole screen divided
// by the scale factor (a CanvasScaler on the same object sets it; 1 without one), and its
// Transform is driven so that world space under it is screen pixels (bottom-left origin): the
// Transform sits at the screen centre with the scale factor as its scale. Its UI draws above
// the world, in the layer DrawItem::kCanvasLayer + sortingOrder.
//
// A canvas under another canvas is nested: it is laid out like any element, and with
// overrideSorting its subtree draws (and is hit) in its own sortingOrder's layer. No world-space
// or camera-space canvases.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas : public Component {
public:
    // Roots and overriding canvases: higher draws above and takes the pointer first.
    int sortingOrder = 0;
    // Nested canvases only: use this canvas's own sortingOrder instead of the parent's.
    bool overrideSorting = false;

    // Adds a RectTransform when the object has none.
    void Awake() override;
    // Registers the canvas for drawing and installs the UI pointer events in the engine.
    void OnEnable() override;
    // Unregisters it: a disabled canvas and everything under it are neither drawn nor hit.
    void OnDisable() override;

    // True when no ancestor has a Canvas.
    bool isRootCanvas() const;
    // The root canvas this one lies in (itself when it is a root).
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels: the CanvasScaler's scale, or 1.
    float scaleFactor() const;
    // The root rectangle's size in canvas units: the screen size over the scale factor.
    Vec2 size() const;
    // The root rectangle in the canvas's own space (centred on the pivot in the middle).
    Rect rootRect() const;
    // Sort order this canvas draws with: its own for roots and overriding canvases, else the
    // parent canvas's.
    int effectiveSortingOrder() const;

    // Root canvases: drives the Transform so that its world space is screen pixels.
    void UpdateRoot();
    // Active, enabled root canvases, in hierarchy order.
    static std::vector<Canvas*> RootCanvases();
};

}  // namespace engine
