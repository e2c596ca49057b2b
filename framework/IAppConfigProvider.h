#pragma once
// What services see of the application configuration: the parsed document, the same object for
// every caller, read once at start and never changed.

#include "framework/AppConfig.h"

namespace VantaSubmodules::VantaCommon::Config {

class IAppConfigProvider {
public:
    virtual ~IAppConfigProvider() = default;
    // The parsed application configuration (empty defaults when it could not be read).
    virtual const Config::AppConfig& AppConfig() const = 0;
};

}  // namespace VantaSubmodules::VantaCommon::Config
