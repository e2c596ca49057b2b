/*
 * Multiplies the height set in the scene by the canvas scale on each call, so a changed scale
 * shows in the next result; 100 units at 2 pixels per unit give 200.
 */
#include "crosspromo/CrossPromoAdsBannerSize.h"

#include "crosspromo/CanvasScale.h"
#include "engine/core/Registry.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

namespace {
const engine::Register<CrossPromoAdsBannerSize> kRegister(
    "CrossPromoAdsBannerSize", [](engine::TypeBuilder<CrossPromoAdsBannerSize>& t) {
        t.Field("_bannerHeight", &CrossPromoAdsBannerSize::_bannerHeight);
    });
}

float CrossPromoAdsBannerSize::GetBannerSize() const {
    return _bannerHeight * CanvasScale::Canvas2Pixels(*this);
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
