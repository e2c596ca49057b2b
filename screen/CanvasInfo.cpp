/*
 * Finds the CanvasScaler that governs a component and derives from it the factors between screen
 * pixels and canvas units. Init comes first and stores the scaler in canScl. Both conversions
 * return 0 while there is no scaler, so a caller may multiply by the factor but has to check it
 * before dividing.
 */
#include "screen/CanvasInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace cellbreak::screen {

namespace {

float ScalerRectHeight(const engine::CanvasScaler& scaler) {
    if (auto* rt = scaler.GetComponent<engine::RectTransform>()) return rt->rect().height;
    return scaler.canvasSize().y;
}

}  // namespace

void CanvasInfo::Init(const engine::Component& component) {
    // A scaler found earlier is kept, even when a later call passes a component under a different
    // one.
    if (canScl) return;
    // The walk starts at the component's own object and goes up, so the nearest scaler wins.
    for (const engine::Transform* t = &component.transform(); t; t = t->parent()) {
        if (auto* scaler = t->gameObject().GetComponent<engine::CanvasScaler>()) {
            canScl = scaler;
            return;
        }
    }
    engine::Log::Error("CanvasInfo: '" + component.gameObject().name() +
                       "' needs a CanvasScaler above it in the hierarchy; it is not positioned");
}

float CanvasInfo::pixels2canvas() const {
    const engine::CanvasScaler* s = canScl.Get();
    if (!s) return 0;
    switch (s->screenMatchMode) {
        case engine::CanvasScaler::MatchWidthOrHeight:
            // A mixed match value is treated as the nearer axis, with 0.5 counting as height. With
            // a reference height of 1080 on a screen 2160 pixels high the factor is 0.5, so 100
            // pixels are 50 canvas units.
            if (s->matchWidthOrHeight >= 0.5f)
                return s->referenceResolution.y / engine::Screen::height();
            return s->referenceResolution.x / engine::Screen::width();
        case engine::CanvasScaler::Expand:
        case engine::CanvasScaler::Shrink:
            return ScalerRectHeight(*s) / engine::Screen::height();
        default:
            return 0;
    }
}

float CanvasInfo::canvas2pixels() const {
    const engine::CanvasScaler* s = canScl.Get();
    if (!s) return 0;
    switch (s->screenMatchMode) {
        case engine::CanvasScaler::MatchWidthOrHeight:
            // Only an exact 0 or 1 is answered in this direction; a value between them, which
            // pixels2canvas accepts, gives 0 and an error line.
            if (s->matchWidthOrHeight == 0)
                return engine::Screen::width() / s->referenceResolution.x;
            if (s->matchWidthOrHeight == 1)
                return engine::Screen::height() / s->referenceResolution.y;
            engine::Log::Error("Code an improved formule for CanvasInfo.canvas2pixels.");
            return 0;
        case engine::CanvasScaler::Expand:
        case engine::CanvasScaler::Shrink: {
            const float h = ScalerRectHeight(*s);
            // A rectangle that has no height gives 0 instead of a division by zero.
            return h > 0 ? engine::Screen::height() / h : 0;
        }
        default:
            return 0;
    }
}

}  // namespace cellbreak::screen
