/*
 * Builds the address of the priority file and the names of its local copies from one table of
 * store aliases. An alias goes into both the link and the file name, so changing one here also
 * changes which built-in copy is looked up.
 */
#include "ads/RemotePriorityUriProvider.h"

#include <map>

#include "engine/core/Settings.h"
#include "framework/AppStatic.h"

namespace VantaSubmodules::VantaCommon::AdsService {
namespace {

using Config::StoreId;

const std::map<StoreId, std::string>& StoreIdAliases() {
    static const std::map<StoreId, std::string> aliases = {
        {StoreId::STORE_HUAWEI, "huawei"},    {StoreId::STORE_APPSTORE, "ios"},
        {StoreId::STORE_GOOGLEPLAY, "gp"},    {StoreId::STORE_YANDEX, "_yandex"},
        {StoreId::STORE_DISTRIBUTION, "_gd"}, {StoreId::STORE_CRAZY, "_crazy"}};
    return aliases;
}

// Percent-encodes everything but the unreserved characters, so a setting can never change the
// query's shape.
std::string UrlEncode(const std::string& text) {
    // c is unsigned, so a byte above 127 still gives a valid index. The slash, 0x2F, becomes %2F:
    // the high half 2 picks '2' and the low half 15 picks 'F'.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string RemotePriorityUriProvider::StoreAlias(StoreId storeId) {
    // A store with no entry gives "", so its link ends in "store=" and its bare file name in "_".
    auto it = StoreIdAliases().find(storeId);
    return it == StoreIdAliases().end() ? std::string() : it->second;
}

std::string RemotePriorityUriProvider::GameTypeAlias(GameTypeId gameType) {
    return gameType == GameTypeId::DressUp ? "dressup" : "other";
}

std::string RemotePriorityUriProvider::GetLink(StoreId storeId) {
    // Trailing slashes are trimmed because the path added below begins with its own.
    std::string endpoint =
        engine::Settings::GetString("remotePriorityEndpoint", "https://ads-config.vanta.invalid");
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    return endpoint + "/ads/ads.php?id=" + UrlEncode(Config::AppStatic::UniqueAppId()) +
           "&store=" + UrlEncode(StoreAlias(storeId));
}

std::string RemotePriorityUriProvider::GetFileNameWithoutXtFor(StoreId storeId) {
    return "remotePriority_" + StoreAlias(storeId);
}

std::string RemotePriorityUriProvider::GetFileNameFor(StoreId storeId) {
    return GetFileNameWithoutXtFor(storeId) + ".json";
}

}  // namespace VantaSubmodules::VantaCommon::AdsService
