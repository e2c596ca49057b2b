#include "ads/AdsImplementations.h"

namespace VantaSubmodules::VantaCommon::AdsService {

std::vector<std::shared_ptr<IAdsImplementation>> AdsImplementations::Create(
    engine::di::Container* /*container*/) {
    return {};
}

bool AdsImplementations::IsRealAd(const IAdsImplementation& impl) {
    std::string id = impl.PriorityId();
    return id != "backfill" && id != "crosspromo";
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
