/*
 * Keeps a slider's value, visuals and pointer in step. Pointer input becomes a 0..1 position, then
 * a value, and both setters end in Set, which clamps, stores, redraws and only then notifies.
 * Directly assigned values take the same path from Update, without notification. Visuals are moved
 * through anchors or an image's fill amount, so the layout does the actual placement.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

namespace engine {

bool Slider::MayDrag() const {
    return isActiveAndEnabled() && IsInteractable();
}

// The limits are sorted first because std::clamp needs lo <= hi and minValue may exceed maxValue.
// NaN and infinities become the lower limit; NaN would otherwise pass through the clamp.
float Slider::Clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Also works for a reversed range: minValue 10, maxValue 0 and value 2.5 give -7.5 / -10 = 0.75.
float Slider::normalizedValue() const {
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue, maxValue, n));
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    bool changed = next != value;
    value = next;
    UpdateVisuals();
    // Raised last, so a listener that reads value or the visuals finds the new state.
    if (changed && notify) onValueChanged.Invoke(*this, value);
}

void Slider::Start() {
    SetValueWithoutNotify(value);
}

void Slider::OnEnable() {
    // Skipped until something has been shown, so a first enable leaves the value to Start or
    // Update.
    if (_hasShown) SetValueWithoutNotify(value);
}

void Slider::Update() {
    // A value assigned directly is taken up here, without notification.
    if (!_hasShown || _shown != value) SetValueWithoutNotify(value);
}

void Slider::UpdateVisuals() {
    _shown = value;
    _hasShown = true;
    int axis = direction >= BottomToTop ? 1 : 0;
    bool reverse = direction == RightToLeft || direction == TopToBottom;
    float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        auto* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == Image::Filled) {
            image->SetFillAmount(n);
        } else {
            // Across the axis the fill spans its parent. With n = 0.25, LeftToRight gives x
            // anchors 0..0.25 and RightToLeft 0.75..1.
            Vec2 lo{0, 0}, hi{1, 1};
            if (reverse)
                (axis ? lo.y : lo.x) = 1 - n;
            else
                (axis ? hi.y : hi.x) = n;
            fill->anchorMin = lo;
            fill->anchorMax = hi;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        float at = reverse ? 1 - n : n;
        (axis ? lo.y : lo.x) = at;
        (axis ? hi.y : hi.x) = at;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

// Measures the parent, not the part itself, since the part's anchors move with the value.
RectTransform* Slider::ClickRect() const {
    for (RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
        if (!part) continue;
        Transform* parent = part->transform().parent();
        if (auto* rt = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr)
            return rt;
    }
    return rectTransform();
}

void Slider::UpdateFromPointer(Vec2 screen) {
    RectTransform* area = ClickRect();
    if (!area) return;
    Rect r = area->ScreenRect();
    int axis = direction >= BottomToTop ? 1 : 0;
    float length = axis ? r.height : r.width;
    if (length <= 0) return;
    // Track from x = 100, 200 pixels long, handle grabbed 10 right of its centre: a pointer at 210
    // gives (110 - 10) / 200 = 0.5.
    float along = (axis ? screen.y - r.y : screen.x - r.x) - _grabOffset;
    float n = Mathf::Clamp01(along / length);
    bool reverse = direction == RightToLeft || direction == TopToBottom;
    SetNormalizedValue(reverse ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    // The base marks the press even when the slider may not move.
    Selectable::OnPointerDown(data);
    if (!MayDrag()) return;
    _grabOffset = 0;
    RectTransform* handle = handleRect.Get();
    if (handle && handle->gameObject().activeInHierarchy()) {
        Rect h = handle->ScreenRect();
        if (h.Contains(data.pressPosition)) {
            // Grabbing the handle keeps it under the pointer instead of jumping.
            Vec2 c = h.center();
            _grabOffset =
                direction >= BottomToTop ? data.pressPosition.y - c.y : data.pressPosition.x - c.x;
            return;
        }
    }
    UpdateFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (MayDrag()) UpdateFromPointer(data.position);
}

static const Register<Slider> kSlider("Slider", [](TypeBuilder<Slider>& t) {
    t.Base<Selectable>();
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("value", &Slider::value);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("direction", &Slider::direction);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("onValueChanged", &Slider::onValueChanged);
});

}  // namespace engine
