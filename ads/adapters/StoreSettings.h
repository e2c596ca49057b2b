#pragma once
// The store settings every ad unit reads once in its Init: the MobileStoreConfig of the build's
// target store, or the defaults when the configuration has no entry for it.

#include "framework/AppConfig.h"
#include "framework/MobileStoreConfig.h"
#include "framework/TargetStore.h"

namespace VantaSubmodules::VantaCommon::AdsService {

inline Config::MobileStoreConfig TargetStoreConfig(const Config::AppConfig& appConfig) {
    auto it = appConfig.MobileStoreConfigs.find(Config::TargetStore::StoreId);
    return it != appConfig.MobileStoreConfigs.end() ? it->second : Config::MobileStoreConfig{};
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
