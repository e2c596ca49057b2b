#pragma once
// CanvasScaler: how big canvas units are on screen, computed as Unity's CanvasScaler does.
// ConstantPixelSize uses scaleFactor as it is. ScaleWithScreenSize compares the screen with the
// reference resolution: MatchWidthOrHeight blends the width and height ratios on a log2 scale
// (0 width, 1 height), Expand takes the smaller ratio (the whole reference fits), Shrink the
// larger one. Physical-size scaling is not supported. It lives on the Canvas object and is read
// every layout, so window resizes apply at once.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Component {
public:
    enum ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum MatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    int uiScaleMode = ConstantPixelSize;       // a ScaleMode
    Vec2 referenceResolution{800, 600};        // ScaleWithScreenSize: the design resolution
    int screenMatchMode = MatchWidthOrHeight;  // a MatchMode
    float matchWidthOrHeight = 0;              // 0 width .. 1 height (clamped)
    // ConstantPixelSize: the scale to use.
    float scaleFactor = 1;

    // Reports settings it cannot use (they fall back to Unity's defaults).
    void Awake() override;
    // Canvas units to screen pixels for the current screen size; always positive.
    float effectiveScale() const;
    // The canvas's root rectangle size: the screen size over effectiveScale().
    Vec2 canvasSize() const;
};

}  // namespace engine
