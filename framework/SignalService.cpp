/*
 * Reports a signal for any reachability state except NotReachable, asking the engine afresh on
 * each call.
 */
#include "framework/SignalService.h"

#include "engine/net/Reachability.h"

namespace VantaSubmodules::VantaCommon::Framework {

bool SignalService::IsSignalExists() const {
    return engine::Reachability::internetReachability() !=
           engine::Reachability::NetworkReachability::NotReachable;
}

}  // namespace VantaSubmodules::VantaCommon::Framework
