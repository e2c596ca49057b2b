/*
 * Resolves which game identifiers to promote for a store, falling back from the store's own entry
 * to the DEFAULT one; the overloads without a parameter pass in TargetStore::StoreId.
 */
#include "framework/CrossPromoConfig.h"

#include "engine/core/Random.h"
#include "framework/TargetStore.h"

namespace VantaSubmodules::VantaCommon::Config {

std::optional<std::vector<std::string>> CrossPromoConfig::GetPromosList(StoreId store) const {
    // A store's own entry wins even when its list is empty: that store then promotes nothing
    // instead of falling back to DEFAULT.
    if (auto it = AvailableCrossPromos.find(store); it != AvailableCrossPromos.end())
        return it->second;
    if (auto it = AvailableCrossPromos.find(StoreId::DEFAULT); it != AvailableCrossPromos.end())
        return it->second;
    return std::nullopt;
}

std::optional<std::string> CrossPromoConfig::BackFillAppId(StoreId store) const {
    auto list = GetPromosList(store);
    if (!list || list->empty()) return std::nullopt;
    return (*list)[engine::Random::Range(0, static_cast<int>(list->size()))];
}

std::optional<std::vector<std::string>> CrossPromoConfig::GetPromosList() const {
    return GetPromosList(TargetStore::StoreId);
}

std::optional<std::string> CrossPromoConfig::BackFillAppId() const {
    return BackFillAppId(TargetStore::StoreId);
}

}  // namespace VantaSubmodules::VantaCommon::Config
