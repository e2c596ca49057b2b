#pragma once
// The stores a build can target, and their member names as the configuration documents write
// them ("STORE_GOOGLEPLAY"). Header-only: every layer that keys settings on the store uses it.

#include <optional>
#include <string_view>

namespace VantaSubmodules::VantaCommon::Config {

// The stores a build can target.
enum class StoreId {
    DEFAULT = 0,
    STORE_GOOGLEPLAY = 1,
    STORE_APPSTORE = 2,
    STORE_AMAZON = 3,
    STORE_HUAWEI = 4,
    STORE_YANDEX = 5,
    STORE_CRAZY = 6,
    STORE_PIX = 7,
    STORE_DISTRIBUTION = 8
};

// The member's name ("STORE_GOOGLEPLAY"); "Unknown" for values outside the enumeration.
inline const char* ToString(StoreId store) {
    static const char* names[] = {"DEFAULT",      "STORE_GOOGLEPLAY", "STORE_APPSTORE",
                                  "STORE_AMAZON", "STORE_HUAWEI",     "STORE_YANDEX",
                                  "STORE_CRAZY",  "STORE_PIX",        "STORE_DISTRIBUTION"};
    int i = static_cast<int>(store);
    return i >= 0 && i < 9 ? names[i] : "Unknown";
}

// The store a member name or decimal number ("1") names; nullopt for anything else.
inline std::optional<StoreId> StoreIdFromString(std::string_view text) {
    for (int i = 0; i < 9; ++i) {
        if (text == ToString(static_cast<StoreId>(i))) return static_cast<StoreId>(i);
    }
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '8')
        return static_cast<StoreId>(text[0] - '0');
    return std::nullopt;
}

}  // namespace VantaSubmodules::VantaCommon::Config
