/*
 * Turns an Image's settings into a single draw item. Awake() reports values that will be drawn
 * differently but does not change them; Emit() applies the substitutes each time it runs. It first
 * shrinks the rectangle if the aspect is to be kept, then has Graphic::Place() position it, and
 * last adds the sprite and fill.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Radial90, Radial180 and values outside the enum all come out as Radial360.
DrawItem::Fill FillOf(int method) {
    switch (method) {
        case Image::Horizontal:
            return DrawItem::Fill::Horizontal;
        case Image::Vertical:
            return DrawItem::Fill::Vertical;
        default:
            return DrawItem::Fill::Radial360;
    }
}

}  // namespace

void Image::Awake() {
    // The base adds the RectTransform, so an override that skipped this call could leave the image
    // without one.
    Graphic::Awake();
    std::string at = "Image on '" + gameObject().name() + "': ";
    if (type < Simple || type > Filled)
        Log::Error(at + "type " + std::to_string(type) +
                   " is not 0 (simple) to 3 (filled); drawing it simple");
    if (type == Filled && (fillMethod < Horizontal || fillMethod > Radial360))
        Log::Error(at + "fillMethod " + std::to_string(fillMethod) +
                   " is not 0 (horizontal) to 4 (radial 360); drawing it radial 360");
}

void Image::SetFillAmount(float amount) {
    fillAmount = Mathf::Clamp01(amount);
}

void Image::Emit(const UiScene::Element& element, std::vector<DrawItem>& out) const {
    if (color.a * element.alpha <= 0) return;
    Rect local = element.localRect;
    // The size checks keep zero out of both ratios below; without a sprite there are no
    // proportions to keep, and the rectangle stays whole.
    if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && local.width > 0 &&
        local.height > 0) {
        // Fit the sprite's proportions inside the rectangle; the pivot says where the slack goes.
        Vec2 pivot{0.5f, 0.5f};
        if (auto* rt = rectTransform()) pivot = rt->pivot;
        float spriteRatio = static_cast<float>(sprite->width) / sprite->height;
        float rectRatio = local.width / local.height;
        // A 200x100 sprite in a 100x100 rectangle has ratio 2 against 1, so the width stays and
        // the height becomes 50; a pivot of 0.5 moves y up by 25, half of the slack.
        if (spriteRatio > rectRatio) {
            float h = local.width / spriteRatio;
            local.y += (local.height - h) * pivot.y;
            local.height = h;
        } else {
            // The sprite is relatively taller, or equal: 100x200 in 100x100 gives a width of 50,
            // and x moves by 25 with a centred pivot.
            float w = local.height * spriteRatio;
            local.x += (local.width - w) * pivot.x;
            local.width = w;
        }
    }
    // Has to follow the aspect fit, because Place() takes the item's centre and size from local.
    DrawItem item = Place(element, local);
    item.kind = DrawItem::Kind::Image;
    item.sprite = sprite;
    if (type == Filled) {
        item.fill = FillOf(fillMethod);
        item.fillOrigin = fillOrigin;
        // Clamped again because the field is public and scene content sets it without going
        // through SetFillAmount().
        item.fillAmount = Mathf::Clamp01(fillAmount);
    }
    out.push_back(std::move(item));
}

static const Register<Image> kImage("Image", [](TypeBuilder<Image>& t) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    // "type" names the component in scene JSON, so the image type is read as "imageType".
    t.Field("imageType", &Image::type);
    t.Field("fillMethod", &Image::fillMethod);
    t.Field("fillOrigin", &Image::fillOrigin);
    t.Field("fillAmount", &Image::fillAmount);
    t.Field("preserveAspect", &Image::preserveAspect);
});

}  // namespace engine
