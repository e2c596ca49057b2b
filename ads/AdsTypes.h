#pragma once
// The vocabulary of ads shared by the service, the priority step, the facade, the adapters and
// the screen-fitting anchor: ad kinds, banner positions, game types and build-time constants.
// Header-only, so layers below the ads service (cross promotion, screen fitting) can use it.

#include <cstdint>
#include <string>

namespace VantaSubmodules::VantaCommon::AdsService {

// The kinds of ad; stored in one byte. Messages show the member's name.
enum class AdsType : uint8_t { Unknown = 0, Banner = 1, Interstitial = 2, Reward = 3, RewardedInterstitial = 4, AppOpen = 5 };

// "Banner", "Reward", ...; "Unknown" for values outside the enumeration.
inline const char* ToString(AdsType type) {
    switch (type) {
        case AdsType::Unknown: return "Unknown";
        case AdsType::Banner: return "Banner";
        case AdsType::Interstitial: return "Interstitial";
        case AdsType::Reward: return "Reward";
        case AdsType::RewardedInterstitial: return "RewardedInterstitial";
        case AdsType::AppOpen: return "AppOpen";
    }
    return "Unknown";
}

// Banner anchor positions.
enum class BannerPos {
    TOP_LEFT = 0, TOP_CENTER = 1, TOP_RIGHT = 2, BOTTOM_LEFT = 3, BOTTOM_CENTER = 4, BOTTOM_RIGHT = 5,
    CENTER_LEFT = 6, CENTER_CENTER = 7, CENTER_RIGHT = 8
};
inline const char* ToString(BannerPos pos) {
    static const char* names[] = {"TOP_LEFT",     "TOP_CENTER",  "TOP_RIGHT",     "BOTTOM_LEFT", "BOTTOM_CENTER",
                                  "BOTTOM_RIGHT", "CENTER_LEFT", "CENTER_CENTER", "CENTER_RIGHT"};
    int i = static_cast<int>(pos);
    return i >= 0 && i < 9 ? names[i] : "Unknown";
}

enum class GameTypeId { DressUp = 0, Quest = 1 };

// Build-time constants of the service.
struct AdServiceConfig {
    static constexpr BannerPos BANNER_ORIENTATION = BannerPos::TOP_CENTER;
    static constexpr GameTypeId GameType = GameTypeId::Quest;
    static constexpr bool GooglePlay_Use_RemovePermission_AD_ID = false;
};

// A suspender of Pause/Resume: any object, compared by identity.
using Suspender = const void*;

}  // namespace VantaSubmodules::VantaCommon::AdsService
