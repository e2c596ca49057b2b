#pragma once
// CanvasInfo: canvas units per screen pixel (and back) for an interface element, from the first
// canvas scaler above it in the hierarchy (the element's own object included, inactive ones
// too). Plain object; Init it with the element before reading.
//
// Without a canvas scaler above the element, Init logs an error and the info stays uninitialised
// (its conversions read 0), so the element is not positioned.

#include "engine/core/Component.h"
#include "engine/ui/CanvasScaler.h"

namespace cellbreak::screen {

class CanvasInfo {
public:
    // The canvas scaler found above the element.
    engine::Ref<engine::CanvasScaler> canScl;

    // True once canScl is set (and still alive).
    bool IsInited() const { return static_cast<bool>(canScl); }
    // Finds the canvas scaler above component once; logs an error when there is none.
    void Init(const engine::Component& component);
    // Canvas units per screen pixel: match-width-or-height (0) by the match factor, expand (1)
    // or shrink (2) by the scaler's rectangle height; 0 for other modes or before Init.
    float pixels2canvas() const;
    // Screen pixels per canvas unit: mode 0 only for a match factor of exactly 0 or 1 (another
    // factor logs "Code an improved formule for CanvasInfo.canvas2pixels." and reads 0);
    // modes 1 and 2 by the scaler's rectangle height; 0 otherwise.
    float canvas2pixels() const;
};

}  // namespace cellbreak::screen
