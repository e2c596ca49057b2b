/*
 * Gives each drawn element a RectTransform and turns a rectangle in its own space into a DrawItem.
 * A subclass calls Place() from Emit() and then adds what is particular to it.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

DrawItem Graphic::Place(const UiScene::Element& element, const Rect& local) const {
    const Transform& t = transform();
    Vec2 c = local.center();
    Vec3 centre = t.TransformPoint({c.x, c.y, 0});
    Vec3 scale = t.lossyScale();
    DrawItem item;
    item.layer = element.layer;
    item.sequence = element.sequence;
    // Canvas space counts y from the bottom and draw items from the top: on a 600 pixel high
    // screen, y 100 becomes 500. Flipping y also reverses the sense of turning, hence the negated
    // rotation below.
    item.center = {centre.x, static_cast<float>(Screen::height()) - centre.y};
    item.size = {std::fabs(local.width * scale.x), std::fabs(local.height * scale.y)};
    item.rotation = -t.rotation();
    item.color = color.WithAlpha(color.a * element.alpha);
    // The size above is absolute, so a mirroring negative scale survives only in these flags.
    item.flipX = local.width * scale.x < 0;
    item.flipY = local.height * scale.y < 0;
    return item;
}

static const Register<Graphic> kGraphic("Graphic", [](TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
});

}  // namespace engine
