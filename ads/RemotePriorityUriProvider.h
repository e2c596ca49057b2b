#pragma once
// The address of the remote priority file and the names of its copies. The endpoint is the
// setting "remotePriorityEndpoint" (a TLS address of the maker's ad configuration server); the
// application identifier is AppStatic::UniqueAppId().

#include <optional>
#include <string>

#include "ads/AdsTypes.h"
#include "framework/StoreId.h"

namespace VantaSubmodules::VantaCommon::AdsService {

class RemotePriorityUriProvider {
public:
    // endpoint + "/ads/ads.php?id=" + application id + "&store=" + the store's alias. Both
    // values are URL-encoded.
    static std::string GetLink(Config::StoreId storeId);
    // "remotePriority_" + the store's alias.
    static std::string GetFileNameWithoutXtFor(Config::StoreId storeId);
    // GetFileNameWithoutXtFor(storeId) + ".json".
    static std::string GetFileNameFor(Config::StoreId storeId);
    // The store's alias ("gp", "ios", "huawei", "_yandex", "_gd", "_crazy"); "" for stores
    // without one (Amazon, Pix, DEFAULT).
    static std::string StoreAlias(Config::StoreId storeId);
    // "other" for Quest, "dressup" for DressUp.
    static std::string GameTypeAlias(GameTypeId gameType);
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
