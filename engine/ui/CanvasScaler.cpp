/*
 * Turns the scaler's settings and the current screen size into one scale factor. Awake() only logs
 * unusable settings and leaves the fields as they are; effectiveScale() applies the fallbacks
 * itself at each call, so values set later from code are covered too, though not logged. Its
 * result is positive and finite, which lets callers divide by it without a check.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

constexpr Vec2 kDefaultReference{800, 600};

// NaN fails the comparisons with 0; the finite checks are there for infinity, which would make a
// ratio 0.
bool Usable(Vec2 reference) {
    return reference.x > 0 && reference.y > 0 && std::isfinite(reference.x) &&
           std::isfinite(reference.y);
}

}  // namespace

void CanvasScaler::Awake() {
    std::string at = "CanvasScaler on '" + gameObject().name() + "': ";
    if (uiScaleMode != ConstantPixelSize && uiScaleMode != ScaleWithScreenSize)
        Log::Error(at + "uiScaleMode " + std::to_string(uiScaleMode) +
                   " is not supported (0 constant pixel size, 1 scale with screen size); using 0");
    if (uiScaleMode == ScaleWithScreenSize && !Usable(referenceResolution))
        Log::Error(at + "referenceResolution must be positive; using 800x600");
    if (uiScaleMode == ScaleWithScreenSize &&
        (screenMatchMode < MatchWidthOrHeight || screenMatchMode > Shrink))
        Log::Error(at + "screenMatchMode " + std::to_string(screenMatchMode) +
                   " is not one of 0 (match width or height), 1 (expand), 2 (shrink); using 0");
    // Written as a negated comparison so that NaN is reported as well as 0 and negative values.
    if (uiScaleMode == ConstantPixelSize && !(scaleFactor > 0))
        Log::Error(at + "scaleFactor must be positive; using 1");
}

float CanvasScaler::effectiveScale() const {
    float scale = 1;
    if (uiScaleMode == ScaleWithScreenSize) {
        Vec2 reference = Usable(referenceResolution) ? referenceResolution : kDefaultReference;
        // On a 1600x900 screen with an 800x600 reference, rx is 2 and ry is 1.5: Expand gives 1.5
        // and Shrink gives 2.
        float rx = Screen::width() / reference.x;
        float ry = Screen::height() / reference.y;
        switch (screenMatchMode) {
            case Expand:
                scale = std::min(rx, ry);
                break;
            case Shrink:
                scale = std::max(rx, ry);
                break;
            default: {
                // Blend on a log2 scale, so that halving one side and doubling the other cancel
                // out.
                float blended = Mathf::Lerp(std::log2(rx), std::log2(ry), matchWidthOrHeight);
                // With the ratios 2 and 1.5 and a match of 0.5, the logs 1 and about 0.585 blend
                // to about 0.79, so the scale is about 1.73.
                scale = std::pow(2.0f, blended);
                break;
            }
        }
    } else {
        // An unknown uiScaleMode ends up here too, as Awake() reports.
        scale = scaleFactor;
    }
    // A screen side of 0 can make the scale 0 or NaN; both fail the first test and give 1.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0f;
}

Vec2 CanvasScaler::canvasSize() const {
    float s = effectiveScale();
    return {Screen::width() / s, Screen::height() / s};
}

static const Register<CanvasScaler> kCanvasScaler("CanvasScaler", [](TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
});

}  // namespace engine
