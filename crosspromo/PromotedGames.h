#pragma once
// PromotedGames: where the promoted games' data lives and how one is loaded. Each promoted
// game has a configuration document "AppConfig/BackFill/" + its application identifier and
// up to three pictures "AppConfig/BackFill/" + its AppId + "_Splash" / "_Banner" / "_Icon",
// all packed with the application. Which game is promoted comes from this application's
// CrossPromoConfig (a random pick per load).

#include <optional>
#include <string>

#include "framework/AppConfig.h"
#include "framework/CrossPromoGraphicsType.h"

namespace VantaSubmodules::VantaCommon::Config {
class IAppConfigProvider;
}

namespace VantaSubmodules::VantaCommon::CrossPromo {

class PromotedGames {
public:
    // The resource folder of the promoted games' documents and pictures.
    static constexpr const char* kResourceFolder = "AppConfig/BackFill/";

    // The document resource of a promoted game.
    static std::string DocumentPath(const std::string& appId);
    // The picture resource of a promoted game's graphics kind.
    static std::string GraphicsPath(const std::string& appId, Config::CrossPromoGraphicsType type);
    // Picks a promoted game from the provider's CrossPromoConfig and loads its document.
    // nullopt, with one error line saying why, when there is no provider, no promoted game for
    // this store, or the document is missing or malformed. A document is read (and a broken one
    // reported) once per content root.
    static std::optional<Config::AppConfig> LoadRandom(const Config::IAppConfigProvider* provider);
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
