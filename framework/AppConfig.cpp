/*
 * Turns JSON text into configuration structs. ParseObject yields the document or nothing; a
 * MemberReader then picks members by name, and the C++ type of the target field selects the
 * Convert overload that checks and stores the value. Nested settings objects get a reader of their
 * own with a longer path, so an error line shows the full route to the bad value. Parsing gives
 * nullopt only when the text is not a JSON object; wrong values deeper down are logged and passed
 * over.
 */
#include "framework/AppConfig.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace VantaSubmodules::VantaCommon::Config {
namespace {

using nlohmann::json;

// Reads the members of one JSON object into fields. A member that is absent or null keeps the
// field's default; one of the wrong type logs an error naming the source and the member path.
class MemberReader {
public:
    // Keeps a reference to the object and a view of the source name, so both must outlive the
    // reader. The path is empty at the top of a document and grows on the way down, for example to
    // MobileStoreConfigs.STORE_GOOGLEPLAY.
    MemberReader(const json& object, std::string_view source, std::string path)
        : _object(object), _source(source), _path(std::move(path)) {}

    template <class T>
    void Read(const char* name, T& out) const {
        auto it = _object.find(name);
        if (it == _object.end() || it->is_null()) return;
        std::string where = _path.empty() ? std::string(name) : _path + "." + name;
        std::string expected;
        // Every Convert overload follows one contract: on false it has left out untouched and
        // filled expected with the wording for the error line. That is what makes the promise that
        // the default is kept true, so a new overload must not write to out before its checks
        // pass.
        if (!Convert(*it, out, where, expected)) Bad(where, expected);
    }

private:
    void Bad(const std::string& where, const std::string& expected) const {
        engine::Log::Error("AppConfig: '" + std::string(_source) + "': member '" + where +
                           "' must be " + expected + "; its default is kept");
    }

    bool Convert(const json& j, std::string& out, const std::string&, std::string& expected) const {
        if (!j.is_string()) return expected = "a string", false;
        out = j.get<std::string>();
        return true;
    }
    bool Convert(const json& j, bool& out, const std::string&, std::string& expected) const {
        if (!j.is_boolean()) return expected = "true or false", false;
        out = j.get<bool>();
        return true;
    }
    // Accepts any JSON number that is whole and fits an int: 3 and 3.0 both give 3, while 3.5 and
    // 3000000000 are refused.
    bool Convert(const json& j, int& out, const std::string&, std::string& expected) const {
        expected = "a whole number";
        // Unsigned must be tested first, because is_number_integer is also true for unsigned
        // values. Read as int64_t, 18446744073709551615 would wrap to -1 and pass the range test
        // below.
        if (j.is_number_unsigned()) {
            uint64_t v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_integer()) {
            int64_t v = j.get<int64_t>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                return false;
            out = static_cast<int>(v);
            return true;
        }
        if (j.is_number_float()) {
            double v = j.get<double>();
            // The range is checked before the cast because converting an out-of-range double to
            // int is undefined behaviour. Both int limits are exact as doubles, so the comparison
            // does not round.
            if (!std::isfinite(v) || v != std::floor(v) || v < std::numeric_limits<int>::min() ||
                v > std::numeric_limits<int>::max())
                return false;
            out = static_cast<int>(v);
            return true;
        }
        return false;
    }
    bool Convert(const json& j, float& out, const std::string&, std::string& expected) const {
        expected = "a number";
        if (!j.is_number()) return false;
        double v = j.get<double>();
        // Whole numbers are accepted too. A value such as 1e300 is a finite double but beyond the
        // float range, so it is refused before the narrowing cast.
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
        out = static_cast<float>(v);
        return true;
    }
    // Takes the exact, case-sensitive name or the number: "Account3" and 3 give the same account,
    // but the string "3" is refused.
    bool Convert(const json& j, AccountId& out, const std::string& where,
                 std::string& expected) const {
        expected = "an account (Account0 ... Account4 or 0 ... 4)";
        if (j.is_string()) {
            for (int i = 0; i < 5; ++i)
                if (j.get<std::string>() == ToString(static_cast<AccountId>(i)))
                    return out = static_cast<AccountId>(i), true;
            return false;
        }
        int v = 0;
        // The int overload writes its own wording; it goes to a throwaway string so that the error
        // line still describes an account.
        std::string ignored;
        if (!Convert(j, v, where, ignored) || v < 0 || v > 4) return false;
        out = static_cast<AccountId>(v);
        return true;
    }
    bool Convert(const json& j, ScreenOrientation& out, const std::string& where,
                 std::string& expected) const {
        static const char* names[] = {"Portrait", "PortraitUpsideDown", "LandscapeLeft",
                                      "LandscapeRight", "AutoRotation"};
        expected =
            "an orientation (Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, "
            "AutoRotation or 1 ... 5)";
        if (j.is_string()) {
            // Orientations are numbered from 1 while the names are indexed from 0: "LandscapeLeft"
            // sits at index 2 and becomes 3. The order of the names must therefore follow the enum
            // values, and the number 0 is refused.
            for (int i = 0; i < 5; ++i)
                if (j.get<std::string>() == names[i])
                    return out = static_cast<ScreenOrientation>(i + 1), true;
            return false;
        }
        int v = 0;
        std::string ignored;
        if (!Convert(j, v, where, ignored) || v < 1 || v > 5) return false;
        out = static_cast<ScreenOrientation>(v);
        return true;
    }
    bool Convert(const json& j, std::vector<std::string>& out, const std::string&,
                 std::string& expected) const {
        expected = "a list of strings";
        if (!j.is_array()) return false;
        // The list is built aside and moved in at the end, so a single element that is not a
        // string, null included, rejects the whole list and leaves the field as it was.
        std::vector<std::string> items;
        for (const json& e : j) {
            if (!e.is_string()) return false;
            items.push_back(e.get<std::string>());
        }
        out = std::move(items);
        return true;
    }
    bool Convert(const json& j, std::map<std::string, std::string>& out, const std::string&,
                 std::string& expected) const {
        expected = "an object of strings";
        if (!j.is_object()) return false;
        // All or nothing, as for lists: one value that is not a string rejects the whole object.
        std::map<std::string, std::string> items;
        for (auto& [key, value] : j.items()) {
            if (!value.is_string()) return false;
            items[key] = value.get<std::string>();
        }
        out = std::move(items);
        return true;
    }
    bool Convert(const json& j, MobileStoreConfig& out, const std::string& where,
                 std::string& expected) const;
    bool Convert(const json& j, CrossPromoConfig& out, const std::string& where,
                 std::string& expected) const;

    // Maps keyed by store: every key must name a store; a key that does not is reported and
    // skipped, a value of the wrong type is reported and skipped, the other entries count.
    template <class V>
    bool Convert(const json& j, std::map<StoreId, V>& out, const std::string& where,
                 std::string& expected) const {
        expected = "an object keyed by store names (STORE_GOOGLEPLAY, DEFAULT, ...)";
        if (!j.is_object()) return false;
        // Two keys can name the same store, once by name and once by number; the entry visited
        // later then replaces the earlier one. The finished map replaces the field's old content
        // as a whole, so an empty object yields an empty map.
        std::map<StoreId, V> items;
        for (auto& [key, value] : j.items()) {
            std::string entry = where + "." + key;
            auto store = StoreIdFromString(key);
            if (!store) {
                engine::Log::Error("AppConfig: '" + std::string(_source) + "': member '" + entry +
                                   "' does not name a store; it is skipped");
                continue;
            }
            // A null entry is dropped without an error line, and the store is then absent from the
            // map instead of present with default settings.
            if (value.is_null()) continue;
            V v{};
            std::string valueExpected;
            // How far an error spreads depends on V. A wrong member inside a store's settings
            // object is reported by the nested reader and the store is still added, but one wrong
            // string in a store's name map fails the conversion and drops that store's entry.
            if (!Convert(value, v, entry, valueExpected)) {
                engine::Log::Error("AppConfig: '" + std::string(_source) + "': member '" + entry +
                                   "' must be " + valueExpected + "; it is skipped");
                continue;
            }
            items[*store] = std::move(v);
        }
        out = std::move(items);
        return true;
    }

    const json& _object;
    std::string_view _source;
    std::string _path;
};

// Shared by the per-store entries of a full document and by ParseMobileStoreConfig. Members the
// object lacks keep whatever c already holds. A setting added to the struct must also get a line
// here; otherwise its member in the document is ignored like an unknown one, with no error line.
void ReadMobileStoreConfig(const json& j, MobileStoreConfig& c, std::string_view source,
                           const std::string& path) {
    MemberReader r(j, source, path);
    r.Read("BannerCheckDelaySeconds", c.BannerCheckDelaySeconds);
    r.Read("InterstitialColdownSeconds", c.InterstitialColdownSeconds);
    r.Read("Account", c.Account);
    r.Read("Admob_appIdKey", c.Admob_appIdKey);
    r.Read("Admob_idInterstitial", c.Admob_idInterstitial);
    r.Read("Admob_idReward", c.Admob_idReward);
    r.Read("Admob_idRewardInterstitial", c.Admob_idRewardInterstitial);
    r.Read("Admob_idBanner", c.Admob_idBanner);
    r.Read("Admob_idAppopen", c.Admob_idAppopen);
    r.Read("Admob_useAppOpen", c.Admob_useAppOpen);
    r.Read("Admob_useSetTagForChildDirectedTreatmentTrue",
           c.Admob_useSetTagForChildDirectedTreatmentTrue);
    r.Read("Admob_useNpa", c.Admob_useNpa);
    r.Read("Admob_useMaxContentRatingG", c.Admob_useMaxContentRatingG);
    r.Read("Admob_waitLoadAfterNormalSeconds", c.Admob_waitLoadAfterNormalSeconds);
    r.Read("Admob_waitLoadAfterErrorSeconds", c.Admob_waitLoadAfterErrorSeconds);
    r.Read("Admob_appOpenOrientation", c.Admob_appOpenOrientation);
    r.Read("Admob_testDevices", c.Admob_testDevices);
    r.Read("UnityAds_gameId", c.UnityAds_gameId);
    r.Read("UnityAds_idInterstitial", c.UnityAds_idInterstitial);
    r.Read("UnityAds_idReward", c.UnityAds_idReward);
    r.Read("UnityAds_idBanner", c.UnityAds_idBanner);
    r.Read("UnityAds_useTestMode", c.UnityAds_useTestMode);
    r.Read("UnityAds_waitLoadAfterNormalSeconds", c.UnityAds_waitLoadAfterNormalSeconds);
    r.Read("UnityAds_waitLoadAfterErrorSeconds", c.UnityAds_waitLoadAfterErrorSeconds);
    r.Read("Kidoz_publisherId", c.Kidoz_publisherId);
    r.Read("Kidoz_securityToken", c.Kidoz_securityToken);
    r.Read("Kidoz_waitLoadAfterNormalSeconds", c.Kidoz_waitLoadAfterNormalSeconds);
    r.Read("Kidoz_waitLoadAfterErrorSeconds", c.Kidoz_waitLoadAfterErrorSeconds);
    r.Read("Huawei_idInterstitial", c.Huawei_idInterstitial);
    r.Read("Huawei_idReward", c.Huawei_idReward);
    r.Read("Huawei_idBanner", c.Huawei_idBanner);
    r.Read("Huawei_idSplash", c.Huawei_idSplash);
    r.Read("Huawei_splashOrientation", c.Huawei_splashOrientation);
    r.Read("Huawei_splashTitle", c.Huawei_splashTitle);
    r.Read("Huawei_splashSubText", c.Huawei_splashSubText);
    r.Read("Huawei_useTestMode", c.Huawei_useTestMode);
    r.Read("Huawei_waitLoadAfterNormalSeconds", c.Huawei_waitLoadAfterNormalSeconds);
    r.Read("Huawei_waitLoadAfterErrorSeconds", c.Huawei_waitLoadAfterErrorSeconds);
    r.Read("Yandex_idInterstitial", c.Yandex_idInterstitial);
    r.Read("Yandex_idReward", c.Yandex_idReward);
    r.Read("Yandex_idBanner", c.Yandex_idBanner);
    r.Read("Yandex_waitLoadAfterNormalSeconds", c.Yandex_waitLoadAfterNormalSeconds);
    r.Read("Yandex_waitLoadAfterErrorSeconds", c.Yandex_waitLoadAfterErrorSeconds);
    r.Read("BackFill_skippableReward", c.BackFill_skippableReward);
    r.Read("DISTRIBUTIONAppId", c.DISTRIBUTIONAppId);
}

// Defined after ReadMobileStoreConfig, which it calls and which itself needs the complete
// MemberReader. It returns true even when members inside were wrong, since those have been
// reported under their own path and kept their defaults.
bool MemberReader::Convert(const json& j, MobileStoreConfig& out, const std::string& where,
                           std::string& expected) const {
    expected = "an object of store settings";
    if (!j.is_object()) return false;
    ReadMobileStoreConfig(j, out, _source, where);
    return true;
}

bool MemberReader::Convert(const json& j, CrossPromoConfig& out, const std::string& where,
                           std::string& expected) const {
    expected = "an object with AvailableCrossPromos";
    if (!j.is_object()) return false;
    // A wrong list is reported by this inner reader, so the outer member still counts as
    // converted.
    MemberReader(j, _source, where).Read("AvailableCrossPromos", out.AvailableCrossPromos);
    return true;
}

// Parse errors are caught here and become one log line and nullopt, so callers need no try block.
// Empty text is a parse error too, while valid JSON such as a bare array or number is refused by
// the object test.
std::optional<json> ParseObject(std::string_view text, std::string_view source) {
    json doc;
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        engine::Log::Error("AppConfig: '" + std::string(source) +
                           "' is not valid JSON: " + e.what());
        return std::nullopt;
    }
    if (!doc.is_object()) {
        engine::Log::Error("AppConfig: '" + std::string(source) + "' is not a JSON object");
        return std::nullopt;
    }
    return doc;
}

}  // namespace

std::optional<AppConfig> AppConfig::Parse(std::string_view text, std::string_view source) {
    auto doc = ParseObject(text, source);
    if (!doc) return std::nullopt;
    AppConfig config;
    // The reader borrows the parsed document, which doc keeps alive until this function returns.
    // The empty path makes top-level members appear in error lines under their bare name.
    MemberReader r(*doc, source, "");
    r.Read("AppId", config.AppId);
    r.Read("MobileStoreConfigs", config.MobileStoreConfigs);
    r.Read("CrossPromoConfig", config.CrossPromoConfig);
    r.Read("LocalizedAppName", config.LocalizedAppName);
    r.Read("LocalizedAppNameStores", config.LocalizedAppNameStores);
    r.Read("Links", config.Links);
    r.Read("OverrideAppID", config.OverrideAppID);
    r.Read("Rating", config.Rating);
    r.Read("VotesCount", config.VotesCount);
    return config;
}

std::optional<AppConfig> AppConfig::Load(std::string_view path) {
    // Testing for the resource first gives a missing one its own error line, distinct from a
    // document that exists but is refused. The path then also serves as the source name in the
    // parser's messages.
    if (engine::Resources::Resolve(path, {".json", ".txt", ""}).empty()) {
        engine::Log::Error("AppConfig: the configuration resource '" + std::string(path) +
                           "' does not exist");
        return std::nullopt;
    }
    auto asset = engine::Resources::LoadText(path);
    if (!asset) return std::nullopt;
    return Parse(asset->text, path);
}

// The text holds the settings object itself, without a store key around it, so error paths begin
// at the setting's name.
std::optional<MobileStoreConfig> ParseMobileStoreConfig(std::string_view text,
                                                        std::string_view source) {
    auto doc = ParseObject(text, source);
    if (!doc) return std::nullopt;
    MobileStoreConfig config;
    ReadMobileStoreConfig(*doc, config, source, "");
    return config;
}

}  // namespace VantaSubmodules::VantaCommon::Config
