/*
 * Registers the banner window type under its own name and declares CrossPromoAdsWindow as its
 * base, exposing no fields or methods beyond it.
 */
#include "crosspromo/CrossPromoAdsWindowBanner.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

namespace {
const engine::Register<CrossPromoAdsWindowBanner> kRegister("CrossPromoAdsWindowBanner",
                                                            &CrossPromoAdsWindowBanner::Describe);
}

void CrossPromoAdsWindowBanner::Describe(engine::TypeBuilder<CrossPromoAdsWindowBanner>& t) {
    t.Base<CrossPromoAdsWindow>();
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
