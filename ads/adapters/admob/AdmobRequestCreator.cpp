/*
 * Translates flags of the store settings into SDK builder calls. One result configures the SDK as
 * a whole before its start, the other accompanies a single load; nothing is cached, so changed
 * settings show up in the next object built.
 */
#include "ads/adapters/admob/AdmobRequestCreator.h"

#include "engine/core/Log.h"

namespace VantaSubmodules::VantaCommon::AdsService {

AdmobRequestCreator& AdmobRequestCreator::Inst() {
    static AdmobRequestCreator instance;
    return instance;
}

std::shared_ptr<sdk::admob::RequestConfiguration> AdmobRequestCreator::CreateRequestConfiguration(
    const Config::MobileStoreConfig& config) {
    sdk::admob::RequestConfigurationBuilder builder;
    // When the flag is off the tag is left unset, which is not the same as setting it to false.
    if (config.Admob_useSetTagForChildDirectedTreatmentTrue)
        builder.SetTagForChildDirectedTreatment(sdk::admob::TagForChildDirectedTreatment::True);
    std::string list;
    // The separator is added once the list has text: ids a and b give "a, b".
    for (const auto& id : config.Admob_testDevices) list += (list.empty() ? "" : ", ") + id;
    engine::Log::Info("AdMob: mobileStoreConfig.Admob_testDevices = " + list);
    engine::Log::Info("AdMob: mobileStoreConfig.Admob_testDevicesCnt = " +
                      std::to_string(config.Admob_testDevices.size()));
    builder.SetTestDeviceIds(config.Admob_testDevices);
    return builder.build();
}

sdk::admob::AdRequest AdmobRequestCreator::CreateAdRequest(const Config::MobileStoreConfig& config) {
    sdk::admob::AdRequestBuilder builder;
    // A flag that is off leaves its key out of the request altogether.
    if (config.Admob_useNpa) builder.AddExtra("npa", "1");
    if (config.Admob_useMaxContentRatingG) builder.AddExtra("max_ad_content_rating", "G");
    return builder.Build();
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
