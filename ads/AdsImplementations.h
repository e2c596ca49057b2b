#pragma once
// The ad network implementations of this build (AdMob, Yandex, Unity Ads, each made with the
// container), and the test of a "real ad": every implementation except the backfill and the
// cross promotion, which show the maker's own windows and need no network.

#include <memory>
#include <vector>

#include "ads/IAdsImplementation.h"

namespace engine::di {
class Container;
}

namespace VantaSubmodules::VantaCommon::AdsService {

class AdsImplementations {
public:
    // New AdMob, Yandex and Unity Ads implementations, in this order.
    static std::vector<std::shared_ptr<IAdsImplementation>> Create(
        engine::di::Container* container);
    // Whether impl is a real ad network (its PriorityId is neither "backfill" nor "crosspromo").
    static bool IsRealAd(const IAdsImplementation& impl);
};

}  // namespace VantaSubmodules::VantaCommon::AdsService
