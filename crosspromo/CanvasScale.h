#pragma once
// CanvasScale: canvas units per screen pixel and back, for an element under a scaled canvas.
// Reads the root canvas the element lies in (its CanvasScaler's scale, or 1); an element
// outside any canvas counts as unscaled.

namespace engine {
class Component;
}

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CanvasScale {
public:
    // Screen pixels per canvas unit for the canvas above component (1 without a canvas).
    static float Canvas2Pixels(const engine::Component& component);
    // Canvas units per screen pixel.
    static float Pixels2Canvas(const engine::Component& component);
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
