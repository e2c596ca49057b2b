#pragma once
// UiSaveAreaAnchor: keeps an interface element inside the screen's safe area (notches, rounded
// corners) and below the ad banner, which the framework always shows at the top centre.
//
//   Top         anchored y := own y - banner - top inset
//   Bottom      anchored y := bottom inset + own y
//   Full        upper edge below banner and top inset, lower edge above the bottom inset
//   FullScreen  as Full, and the left / right edges inside the side insets
//   None        nothing (an editor-only "Undefined case!")
//
// Insets and the banner height (pixels, from the ads service) are turned into canvas units with
// CanvasInfo. It recomputes when it wakes, when it is enabled, and whenever the ads service
// reports a change of the banner; the ads service comes by injection (Construct) and may be
// absent (no banner).

#include "ads/IAdsService.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "screen/Align.h"
#include "screen/BannerHeight.h"
#include "screen/CanvasInfo.h"

namespace engine {
class RectTransform;
}

namespace cellbreak::screen {

class UiSaveAreaAnchor : public engine::Component {
public:
    using IAdsService = VantaSubmodules::VantaCommon::AdsService::IAdsService;

    Align _align = Align::Top;
    // Keep the element's own vertical offset (else 0).
    bool needToSaveY = true;
    // The element's own vertical offset, taken when it wakes.
    float y = 0;

    // Injection: the ads service (nullptr: no banner).
    void Construct(IAdsService* adsService);
    // Places the element for the current safe area and banner.
    void UpdatePosition();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasInfo _canvasInfo;
    BannerHeight _adsService;
    engine::Ref<engine::RectTransform> _rt;
    engine::Event<>::Token _subscription = 0;
};

}  // namespace cellbreak::screen
