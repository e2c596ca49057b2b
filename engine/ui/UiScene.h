#pragma once
// UiScene: the UI graphics the screen shows now, in draw order, with what their ancestors say
// about them. Walks every active, enabled root Canvas (in hierarchy order) depth first through
// its children in sibling order, laying each RectTransform out on the way. Inactive objects and
// disabled canvases end their branch; disabled graphics are left out. Both drawing and pointer
// hit tests read this one list, so what is hit is what is drawn on top.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Graphic;

class UiScene {
public:
    struct Element {
        Graphic* graphic = nullptr;  // enabled, on an active object
        int64_t layer = 0;           // DrawItem::kCanvasLayer + the canvas sort order in force
        uint64_t sequence = 0;       // draw order inside the whole UI: later draws on top
        float alpha = 1;             // product of the CanvasGroup alphas above (0..1)
        bool blocksRaycasts = true;
        Rect localRect;   // the element's rect() as laid out
        Rect screenRect;  // pixels, bottom-left origin
    };

    // Lays the UI out and lists its graphics, bottom first.
    static std::vector<Element> Collect();
    // Whether a is drawn above b.
    static bool Above(const Element& a, const Element& b) {
        return a.layer != b.layer ? a.layer > b.layer : a.sequence > b.sequence;
    }
};

}  // namespace engine
