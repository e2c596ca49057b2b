/*
 * Finds and fills the text of UI objects and stacks container children vertically. Positions are
 * computed once per call, so stacking must be repeated after a child is shown, hidden or resized.
 */
#include "devtools/UiStack.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vanta_common::Cheats {

engine::Text* TextOf(engine::GameObject& obj) { return obj.GetComponentInChildren<engine::Text>(true); }

void SetText(engine::GameObject& obj, const std::string& text) {
    if (engine::Text* t = TextOf(obj)) t->text = text;
}

void StackChildren(engine::Transform& parent, float spacing) {
    float y = 0;
    for (engine::Transform* child : parent.children()) {
        engine::GameObject& obj = child->gameObject();
        if (obj.IsDestroyed() || !obj.activeSelf()) continue;
        auto* rt = obj.GetComponent<engine::RectTransform>();
        if (!rt) continue;
        rt->anchorMin.y = rt->anchorMax.y = 1;
        rt->pivot.y = 1;
        // Only vertical values change. Heights 40 and 60 with spacing 10 give positions 0 and -50.
        rt->anchoredPosition.y = -y;
        y += rt->sizeDelta.y + spacing;
    }
}

}  // namespace Vanta_common::Cheats
