#pragma once
// The store this build is made for: a build-time constant that every store-keyed setting, the
// ads implementation set and the remote priority address key on.

#include "framework/StoreId.h"

namespace VantaSubmodules::VantaCommon::Config {

class TargetStore {
public:
    // The store this build targets.
    static constexpr Config::StoreId StoreId = Config::StoreId::STORE_GOOGLEPLAY;
};

}  // namespace VantaSubmodules::VantaCommon::Config
