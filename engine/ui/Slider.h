#pragma once
// Slider: a value between minValue and maxValue set by pressing and dragging the pointer along
// it. The value follows the pointer's position across the handle's parent rectangle (or the
// fill's parent, or the slider's own rectangle), clamped at the ends; pressing on the handle
// keeps the handle where it was grabbed. It moves the fill (its anchors span 0 .. the
// normalised value, or a filled Image's fillAmount) and the handle (anchored at the value).
// onValueChanged is raised on every change made by the pointer or SetValue, not by
// SetValueWithoutNotify; its persistent calls take no argument: they read the slider's value.
//
// Scene JSON: {"type": "Slider", "minValue": 0, "maxValue": 10, "value": 5, "wholeNumbers": true,
//              "fillRect": "Slider/Fill Area/Fill", "handleRect": "Slider/Handle Area/Handle",
//              "onValueChanged": [{"target": "Options", "method": "VolumeChanged"}]}

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    enum Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue = 0;  // the value at the start of the track
    float maxValue = 1;  // the value at its end
    // The current value; assigning it directly is taken up, clamped and without notification,
    // at the next Update.
    float value = 0;
    bool wholeNumbers = false;      // round the value to integers
    int direction = LeftToRight;    // a Direction
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // anchored at the value
    // Raised with the new value on every notifying change.
    UiEvent<float> onValueChanged;

    // Sets the value (clamped, rounded for whole numbers); raises onValueChanged if it changed.
    void SetValue(float v);
    // Sets the value as SetValue does, without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    // The value as 0..1 between minValue and maxValue (0 when they are equal).
    float normalizedValue() const;
    // Sets the value from 0..1, notifying.
    void SetNormalizedValue(float n);

    // Clamps the loaded value and shows it.
    void Start() override;
    // Shows the value again after being disabled.
    void OnEnable() override;
    // Takes up a value assigned directly.
    void Update() override;

    // Takes presses, releases and drags.
    unsigned HandledPointerEvents() const override { return Down | Up | Drag; }
    // Jumps to the pointer, or grabs the handle when the press is on it.
    void OnPointerDown(const PointerEventData& data) override;
    // Follows the pointer.
    void OnDrag(const PointerEventData& data) override;
    // Follows the pointer from the first pixel.
    bool UseDragThreshold() const override { return false; }

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(Vec2 screen);
    RectTransform* ClickRect() const;
    bool MayDrag() const;

    float _shown = 0;  // value the visuals show
    bool _hasShown = false;
    float _grabOffset = 0;  // pixels between the pointer and the handle centre along the axis
};

}  // namespace engine
