/*
 * Finds the game to promote and loads its configuration document: the provider's settings give an
 * app id, the id gives a resource path, and a static cache keeps the outcome of each load. With no
 * provider or no id, LoadRandom logs an error and returns nothing.
 */
#include "crosspromo/PromotedGames.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "framework/IAppConfigProvider.h"
#include "framework/TargetStore.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

std::string PromotedGames::DocumentPath(const std::string& appId) {
    return kResourceFolder + appId;
}

std::string PromotedGames::GraphicsPath(const std::string& appId,
                                        Config::CrossPromoGraphicsType type) {
    return kResourceFolder + appId + "_" + Config::ToString(type);
}

std::optional<Config::AppConfig> PromotedGames::LoadRandom(
    const Config::IAppConfigProvider* provider) {
    if (!provider) {
        engine::Log::Error(
            "CrossPromo - no application configuration was given; no promoted game to show");
        return std::nullopt;
    }
    std::optional<std::string> appId = provider->AppConfig().CrossPromoConfig.BackFillAppId();
    // An empty id is treated like a missing one, since it would leave a path made of the folder
    // alone.
    if (!appId || appId->empty()) {
        engine::Log::Error(
            std::string("CrossPromo - CrossPromoConfig.AvailableCrossPromos names no game for ") +
            Config::ToString(Config::TargetStore::StoreId) + " or DEFAULT");
        return std::nullopt;
    }
    // Each document is read once per content root: a broken one is reported once, not by every
    // window on every show. Load logs the missing or refused resource itself.
    static std::map<std::string, std::optional<Config::AppConfig>> loaded;
    std::string path = DocumentPath(*appId);
    // The line break keeps root and path apart, so "a" + "bc" and "ab" + "c" do not share a key.
    std::string key = engine::Resources::root() + '\n' + path;
    auto it = loaded.find(key);
    if (it == loaded.end()) it = loaded.emplace(key, Config::AppConfig::Load(path)).first;
    // Returned by value, so a caller's changes do not reach the cached document.
    return it->second;
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
