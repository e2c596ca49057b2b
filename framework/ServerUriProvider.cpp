/*
 * Maps a server choice to its configuration address and supplies the request headers that go with
 * it. Addresses are read from the settings on each call, with a built-in default, while the header
 * table is constant.
 */
#include "framework/ServerUriProvider.h"

#include "engine/core/Settings.h"

namespace VantaSubmodules::VantaCommon::Config {

std::string ServerUriProvider::Uri(ServerId serverId) {
    switch (serverId) {
        case ServerId::Prod:
            return engine::Settings::GetString("configServerProd",
                                               "https://config.vanta.invalid/config");
        case ServerId::Alpha:
            return engine::Settings::GetString("configServerAlpha",
                                               "alpha-config.vanta.invalid/AppConfigs");
    }
    // Reached only by a value cast from outside the enumeration, so callers get an empty address.
    return "";
}

const std::map<std::string, std::string>& ServerUriProvider::Headers() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::map<std::string, std::string> headers = {
        {"User-Agent",
         "Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
         "Chrome/55.0.2883.87 "
         "Safari/537.36"}};
    return headers;
}

}  // namespace VantaSubmodules::VantaCommon::Config
