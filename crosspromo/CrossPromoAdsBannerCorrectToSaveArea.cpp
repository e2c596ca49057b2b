/*
 * Shifts a window away from a screen edge by the part of the screen outside the safe area. Start
 * calls Place, which finds the RectTransform, converts the pixel gap to canvas units and writes
 * the anchored position.
 */
#include "crosspromo/CrossPromoAdsBannerCorrectToSaveArea.h"

#include "crosspromo/CanvasScale.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

namespace {
const engine::Register<CrossPromoAdsBannerCorrectToSaveArea> kRegister(
    "CrossPromoAdsBannerCorrectToSaveArea",
    [](engine::TypeBuilder<CrossPromoAdsBannerCorrectToSaveArea>& t) {
        t.Field("align", &CrossPromoAdsBannerCorrectToSaveArea::align);
    });
}

const char* CrossPromoAdsBannerCorrectToSaveArea::ToString(Align align) {
    switch (align) {
        case Align::None:
            return "None";
        case Align::Top:
            return "Top";
        case Align::Bottom:
            return "Bottom";
        case Align::Full:
            return "Full";
        case Align::FullScreen:
            return "FullScreen";
    }
    // Reached for a number outside the enum, so the error text in Place still gets a valid string.
    return "Unknown";
}

void CrossPromoAdsBannerCorrectToSaveArea::Start() {
    Place();
}

void CrossPromoAdsBannerCorrectToSaveArea::Place() {
    // Looked up once and kept, so a repeated Place reuses it.
    if (!_rectTransform) _rectTransform = gameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* rt = _rectTransform.Get();
    if (!rt) {
        engine::Log::Error("CrossPromo - banner window '" + gameObject().name() +
                           "' has no RectTransform to place");
        return;
    }
    float p = CanvasScale::Pixels2Canvas(*this);
    engine::Rect safe = engine::Screen::safeArea();
    switch (align) {
        case Align::Bottom:
            // The y values grow upwards, so safe.y is the gap below the safe area: 60 pixels at p
            // = 0.5 lift the window by 30 units.
            rt->anchoredPosition = {0, safe.y * p};
            break;
        case Align::Top:
            // Negative moves down: height 2000 and yMax 1900 leave 100 pixels, which at p = 0.5
            // gives -50.
            rt->anchoredPosition = {0, -(engine::Screen::height() - safe.yMax()) * p};
            break;
        default:
            engine::Log::Error(std::string("Can't process value of allign '") + ToString(align) +
                               "'!");
            break;
    }
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
