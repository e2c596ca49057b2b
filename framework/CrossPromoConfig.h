#pragma once
// Which of the maker's games this application promotes, per store; the DEFAULT entry serves
// every store without an entry of its own. Lookups use the build's store (TargetStore).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/StoreId.h"

namespace VantaSubmodules::VantaCommon::Config {

struct CrossPromoConfig {
    // Application identifiers of the games to promote, per store.
    std::map<StoreId, std::vector<std::string>> AvailableCrossPromos;

    // The list of the build's store, else the DEFAULT list, else nullopt.
    std::optional<std::vector<std::string>> GetPromosList() const;
    // One identifier of GetPromosList() picked uniformly at random on every call (engine::Random);
    // nullopt when there is no list or it is empty.
    std::optional<std::string> BackFillAppId() const;
    // The same lookups for a given store (tests, other stores).
    std::optional<std::vector<std::string>> GetPromosList(StoreId store) const;
    std::optional<std::string> BackFillAppId(StoreId store) const;
};

}  // namespace VantaSubmodules::VantaCommon::Config
