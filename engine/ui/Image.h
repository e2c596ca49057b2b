#pragma once
// Image: a sprite (or, without one, a solid rectangle) tinted by its colour, filling its
// RectTransform. Filled images show only fillAmount of the picture, cut horizontally,
// vertically or radially from fillOrigin; the backend does the cutting. preserveAspect keeps
// the sprite's proportions inside the rectangle, placed by the pivot. Sliced and tiled types
// draw as simple; radial 90 and 180 fills draw as radial 360.
//
// Scene JSON ("type" names the component, so the image type is "imageType"):
//   {"type": "Image", "sprite": "UI/Bar", "color": [1, 1, 1, 1], "imageType": 3, "fillMethod": 0,
//    "fillOrigin": 0, "fillAmount": 0.5, "raycastTarget": true, "preserveAspect": false}

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

class Image : public Graphic {
public:
    enum Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    std::shared_ptr<Sprite> sprite;  // nullptr: a solid rectangle of the colour
    int type = Simple;               // JSON: "imageType"
    int fillMethod = Radial360;
    // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: the starting edge.
    int fillOrigin = 0;
    // Read clamped to 0..1.
    float fillAmount = 1;
    bool preserveAspect = false;

    // Reports a type or fill method it draws differently.
    void Awake() override;
    // Sets fillAmount clamped to 0..1.
    void SetFillAmount(float amount);
    // One item: the sprite (or a solid rectangle) over the rectangle, with the fill settings.
    void Emit(const UiScene::Element& element, std::vector<DrawItem>& out) const override;
};

}  // namespace engine
