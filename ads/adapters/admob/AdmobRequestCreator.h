#pragma once
// Builds the AdMob SDK's request configuration and ad requests from the store settings. A
// stateless single instance made on first use.

#include <memory>

#include "framework/MobileStoreConfig.h"
#include "sdk/admob/GoogleMobileAds.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class AdmobRequestCreator {
public:
    static AdmobRequestCreator& Inst();
    // Child-directed tag when asked for, the test devices (logged with their count).
    std::shared_ptr<sdk::admob::RequestConfiguration> CreateRequestConfiguration(
        const Config::MobileStoreConfig& config);
    // A fresh request: "npa" = "1" with Admob_useNpa, "max_ad_content_rating" = "G" with
    // Admob_useMaxContentRatingG.
    sdk::admob::AdRequest CreateAdRequest(const Config::MobileStoreConfig& config);
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
