/*
 * Climbs from an element to the nearest canvas and uses the scale of that canvas's root, so
 * elements under nested canvases share one factor.
 */
#include "crosspromo/CanvasScale.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

namespace {
engine::Canvas* RootCanvasAbove(const engine::Component& component) {
    for (engine::Transform* t = &component.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>())
            return canvas->rootCanvas();
    return nullptr;
}
}  // namespace

float CanvasScale::Canvas2Pixels(const engine::Component& component) {
    engine::Canvas* canvas = RootCanvasAbove(component);
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // A zero or negative scale becomes 1, which keeps the division in Pixels2Canvas finite.
    return scale > 0 ? scale : 1.0f;
}

float CanvasScale::Pixels2Canvas(const engine::Component& component) {
    return 1.0f / Canvas2Pixels(component);
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
