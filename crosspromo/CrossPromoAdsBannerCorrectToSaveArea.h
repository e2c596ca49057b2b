#pragma once
// CrossPromoAdsBannerCorrectToSaveArea: keeps a promotion banner window inside the screen's
// safe area (below a notch at the top, above the home indicator at the bottom). Placed once,
// when the window first starts; the window's RectTransform is anchored to the top or bottom
// edge by the scene.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
}

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CrossPromoAdsBannerCorrectToSaveArea : public engine::Component {
public:
    // Where an element is kept: the banner windows use Top and Bottom only.
    enum class Align { None = 0, Top = 1, Bottom = 2, Full = 3, FullScreen = 4 };

    Align align = Align::Top;

    // Places the window.
    void Start() override;
    // Sets the window's anchored position from the safe area; an align other than Top or
    // Bottom logs an error and changes nothing.
    void Place();

    static const char* ToString(Align align);

private:
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
