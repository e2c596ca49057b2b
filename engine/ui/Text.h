#pragma once
// Text: a UTF-8 string drawn in its RectTransform's rectangle, wrapped at its width, aligned by
// a TextAnchor (0 UpperLeft .. 8 LowerRight, rows top to bottom, columns left to right). The
// font size is in canvas units; on screen it is multiplied by the canvas scale and the local
// scales. Every text fits its rectangle in every language: lines break between words only, and
// a text whose longest word or whose lines do not fit is drawn smaller (the backend measures
// and chooses the size), so a label is given the rectangle it may fill, no more. Bold is the
// only style the backend draws (bold-italic draws bold). Not a hit target unless raycastTarget
// is set. Fonts and rich text are the backend's concern.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    enum FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

    // Unity's defaults: dark grey, 14 units, upper left, not a raycast target.
    Text();
    std::string text;        // UTF-8
    int fontSize = 14;       // canvas units
    int alignment = 0;       // TextAnchor 0..8
    int fontStyle = Normal;  // a FontStyle

    // Reports an alignment or style out of range.
    void Awake() override;
    // One text item over the rectangle (nothing for an empty string).
    void Emit(const UiScene::Element& element, std::vector<DrawItem>& out) const override;
};

}  // namespace engine
