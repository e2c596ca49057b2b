#pragma once
// CrossPromoAdsWindowBanner: a promotion banner window (a strip at the top or bottom of the
// screen with the promoted game's banner picture). It adds nothing to CrossPromoAdsWindow;
// the view shows the ones whose object name ends with "_Top".

#include "crosspromo/CrossPromoAdsWindow.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

class CrossPromoAdsWindowBanner : public CrossPromoAdsWindow {
public:
    static void Describe(engine::TypeBuilder<CrossPromoAdsWindowBanner>& t);
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
