#pragma once
// Graphic: the base of what a canvas draws (Image, Text). It has a colour and decides whether
// the pointer can hit it (raycastTarget); the hit area is its whole RectTransform rectangle.
// It draws only when it is enabled, its object is active and it lies under an active Canvas.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RenderList.h"
#include "engine/ui/UiScene.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color;                // tint; alpha 0 draws nothing
    bool raycastTarget = true;  // the pointer can hit it

    // Adds a RectTransform when the object has none.
    void Awake() override;
    // The element's RectTransform, or nullptr.
    RectTransform* rectTransform() const;
    // Alpha shortcut used by fades.
    void SetAlpha(float a) { color.a = a; }
    // Appends this graphic's draw items for the element's place in the UI (nothing when its
    // alpha comes to 0).
    virtual void Emit(const UiScene::Element& element, std::vector<DrawItem>& out) const = 0;

protected:
    // A draw item covering local (a rectangle in the element's own space), with the element's
    // layer, order, colour times the inherited alpha, position, size, rotation and flips.
    DrawItem Place(const UiScene::Element& element, const Rect& local) const;
};

}  // namespace engine
