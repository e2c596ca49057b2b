#pragma once
// The application configuration: every per-application setting of the monetization framework
// (ad settings per store, promoted games, localized names, store links), read from one JSON
// document. The same format describes each promoted game ("AppConfig/BackFill/" + its id).
//
// Parsing matches members by name and ignores unknown ones; StoreId map keys are member names
// ("STORE_GOOGLEPLAY"; decimal numbers are accepted too). A document that is not a JSON object
// is refused (nullopt, one error line naming the source); a member of the wrong type, or a map
// key that names no store, logs one error line naming the source and the member and keeps the
// member's default, so the rest of the document still counts.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/CrossPromoConfig.h"
#include "framework/MobileStoreConfig.h"
#include "framework/StoreId.h"

namespace VantaSubmodules::VantaCommon::Config {

struct AppConfig {
    std::string AppId;  // identifier of the described application
    std::map<StoreId, MobileStoreConfig> MobileStoreConfigs;  // ad settings per store
    Config::CrossPromoConfig CrossPromoConfig;                // games to promote
    std::map<std::string, std::string> LocalizedAppName;  // language code ("en", "pt-BR") -> name
    std::map<StoreId, std::map<std::string, std::string>>
        LocalizedAppNameStores;                    // store overrides of the names
    std::map<StoreId, std::string> Links;          // store page address per store
    std::map<StoreId, std::string> OverrideAppID;  // carried, not read
    float Rating = 0;                              // carried, not read
    int VotesCount = 0;                            // carried, not read

    // Parses a document; source names it in error lines ("AppConfig/com.example.app").
    // nullopt when the text is not a JSON object.
    static std::optional<AppConfig> Parse(std::string_view text, std::string_view source);
    // Loads and parses the text resource at path; nullopt (one error line) when missing or refused.
    static std::optional<AppConfig> Load(std::string_view path);
};

// Parses one store's settings from a JSON object text (members as in AppConfig documents).
std::optional<MobileStoreConfig> ParseMobileStoreConfig(std::string_view text,
                                                        std::string_view source);

}  // namespace VantaSubmodules::VantaCommon::Config
