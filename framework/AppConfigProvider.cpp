/*
 * Loads the configuration in the constructor and afterwards only hands out a reference to the
 * stored copy, which is valid as long as the provider lives.
 */
#include "framework/AppConfigProvider.h"

#include "framework/AppContainer.h"
#include "framework/AppStatic.h"

namespace VantaSubmodules::VantaCommon::Config {

std::string AppConfigProvider::ResourcePath() {
    return "AppConfig/" + AppStatic::UniqueAppId();
}

AppConfigProvider::AppConfigProvider() : AppConfigProvider(ResourcePath()) {}

// When loading fails, the default-constructed configuration stays in place and _loaded stays
// false, so AppConfig() can still be called.
AppConfigProvider::AppConfigProvider(const std::string& resourcePath) {
    if (auto config = Config::AppConfig::Load(resourcePath)) {
        _appConfig = std::move(*config);
        _loaded = true;
    } else {
        // The load has logged why; without its configuration the application cannot start.
        Framework::AppContainer::MarkStartupFailed("the application configuration '" +
                                                   resourcePath + "' could not be read");
    }
}

const AppConfig& AppConfigProvider::AppConfig() const {
    return _appConfig;
}

}  // namespace VantaSubmodules::VantaCommon::Config
