/*
 * Makes the network adapters that compete for ad requests and tells them apart, by their priority
 * identifier, from the implementations that need no network.
 */
#include "ads/AdsImplementations.h"

#include "ads/adapters/SdkAdWindows.h"
#include "ads/adapters/admob/AdmobImplementation.h"
#include "ads/adapters/unityads/UnityAdsImplementation.h"
#include "ads/adapters/yandex/YandexImplementation.h"

namespace VantaSubmodules::VantaCommon::AdsService {

std::vector<std::shared_ptr<IAdsImplementation>> AdsImplementations::Create(
    engine::di::Container* container) {
    SdkAdWindows::Register();  // the networks' test ads close like every full-screen ad
    // Each call makes new objects, which live as long as somebody holds the returned pointers.
    return {std::make_shared<AdmobImplementation>(container), std::make_shared<YandexImplementation>(container),
            std::make_shared<UnityAdsImplementation>(container)};
}

bool AdsImplementations::IsRealAd(const IAdsImplementation& impl) {
    std::string id = impl.PriorityId();
    return id != "backfill" && id != "crosspromo";
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
