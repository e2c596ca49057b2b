#pragma once
// The application identifier of this application (a reverse-domain identifier), read from the
// settings key "applicationIdentifier".

#include <string>

namespace VantaSubmodules::VantaCommon::Config {

class AppStatic {
public:
    // The application identifier; the settings value, else "com.cellbreak.escape".
    static std::string UniqueAppId();
};

}  // namespace VantaSubmodules::VantaCommon::Config
