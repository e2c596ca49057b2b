#pragma once
// ISignalService over the engine's reachability (engine::Reachability), which the settings can
// force ("reachability": "none", "lan", "carrier") for offline runs and tests.

#include "framework/ISignalService.h"

namespace VantaSubmodules::VantaCommon::Framework {

class SignalService : public ISignalService {
public:
    bool IsSignalExists() const override;
};

}  // namespace VantaSubmodules::VantaCommon::Framework
