#pragma once
// CrossPromoAdsBannerSize: the on-screen height of a promotion banner window, from its height
// in canvas units and the canvas scale.

#include "engine/core/Component.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CrossPromoAdsBannerSize : public engine::Component {
public:
    // Height of the banner in canvas units (scene content).
    float _bannerHeight = 100;

    // The banner's height in screen pixels.
    float GetBannerSize() const;
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
