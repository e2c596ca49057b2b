#pragma once
// Builds the list of ad implementations for the build's store: Google Play gets the networks
// (AdsImplementations::Create) followed by the backfill over the cross-promotion view; every
// other store gets none. A development step, not reachable from the store table, yields only
// the backfill.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ads/IAdsImplementation.h"
#include "engine/core/Object.h"
#include "framework/StoreId.h"

namespace engine::di {
class Container;
}
namespace VantaSubmodules::VantaCommon::CrossPromo {
class CrossPromoAdsView;
}

namespace VantaSubmodules::VantaCommon::AdsService {

class AdsImplementationsSetBuilder {
public:
    using ImplList = std::vector<std::shared_ptr<IAdsImplementation>>;

    // The implementations of the build's store, in order.
    ImplList Build(CrossPromo::CrossPromoAdsView* crossPromoAdsView,
                   engine::di::Container* container);
    // The same for a given store (tests).
    ImplList Build(CrossPromo::CrossPromoAdsView* crossPromoAdsView,
                   engine::di::Container* container, Config::StoreId storeId);
    // The development environment's list: the backfill only.
    ImplList BuildForDevelopment(CrossPromo::CrossPromoAdsView* crossPromoAdsView,
                                 engine::di::Container* container);

private:
    void FillStoreBuilder();
    void GooglePlay();
    void NoImplementations();
    void Development();

    engine::Ref<CrossPromo::CrossPromoAdsView> _crossPromoAdsView;
    ImplList _implementations;
    std::map<Config::StoreId, std::function<void()>> _storeBuilder;
    engine::di::Container* _diContainer = nullptr;
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
