#pragma once
// Reads the application configuration "AppConfig/" + AppStatic::UniqueAppId() once, when it is
// constructed (the container creates it eagerly at start). A missing or unreadable document
// logs one error line naming the resource, leaves an empty configuration (the ads service then
// has no store settings) and marks start-up as failed (framework::StartupFailed()).

#include <string>

#include "framework/IAppConfigProvider.h"

namespace VantaSubmodules::VantaCommon::Config {

class AppConfigProvider : public IAppConfigProvider {
public:
    // Loads the configuration of this application.
    AppConfigProvider();
    // Loads the configuration at a given resource path (tests).
    explicit AppConfigProvider(const std::string& resourcePath);

    const Config::AppConfig& AppConfig() const override;
    // The configuration was read and parsed.
    bool Loaded() const { return _loaded; }
    // "AppConfig/" + the application identifier.
    static std::string ResourcePath();

private:
    Config::AppConfig _appConfig;
    bool _loaded = false;
};

}  // namespace VantaSubmodules::VantaCommon::Config
