/*
 * Turns a text component into one draw item for the UI backend. Awake only reports bad settings
 * and leaves the fields as they are; Emit applies the fallbacks each time it runs, so values
 * changed later are covered too.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace engine {

Text::Text() {
    raycastTarget = false;
    color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
}

void Text::Awake() {
    Graphic::Awake();
    std::string at = "Text on '" + gameObject().name() + "': ";
    if (alignment < 0 || alignment > 8)
        Log::Error(at + "alignment " + std::to_string(alignment) +
                   " is not 0 (upper left) to 8 (lower right); using 0");
    if (fontStyle < Normal || fontStyle > BoldAndItalic)
        Log::Error(at + "fontStyle " + std::to_string(fontStyle) +
                   " is not 0 to 3; drawing it normal");
    if (fontSize <= 0) Log::Error(at + "fontSize " + std::to_string(fontSize) + " draws nothing");
}

void Text::Emit(const UiScene::Element& element, std::vector<DrawItem>& out) const {
    if (text.empty() || fontSize <= 0 || color.a * element.alpha <= 0) return;
    DrawItem item = Place(element, element.localRect);
    item.kind = DrawItem::Kind::Text;
    item.text = text;
    // The absolute value keeps the size positive under a mirrored scale; size 14 at scale 2 gives
    // 28.
    item.fontSize = fontSize * std::fabs(transform().lossyScale().y);
    int anchor = alignment >= 0 && alignment <= 8 ? alignment : 0;
    // Alignment 5 gives column 2 (right) and row 1 (middle).
    item.alignH = anchor % 3;
    item.alignV = anchor / 3;
    // An out-of-range style matches neither, so it draws normal.
    item.bold = fontStyle == Bold || fontStyle == BoldAndItalic;
    item.wrap = true;
    out.push_back(std::move(item));
}

static const Register<Text> kText("Text", [](TypeBuilder<Text>& t) {
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("fontStyle", &Text::fontStyle);
});

}  // namespace engine
