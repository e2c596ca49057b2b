#pragma once
// Kinds of promotion graphics of a promoted game; the resource of one is
// "AppConfig/BackFill/" + the game's AppId + "_" + the kind's name.

namespace VantaSubmodules::VantaCommon::Config {

// Kinds of promotion graphics.
enum class CrossPromoGraphicsType { Splash = 1, Banner = 2, Icon = 3 };

// "Splash", "Banner", "Icon"; "Unknown" otherwise.
inline const char* ToString(CrossPromoGraphicsType type) {
    switch (type) {
        case CrossPromoGraphicsType::Splash:
            return "Splash";
        case CrossPromoGraphicsType::Banner:
            return "Banner";
        case CrossPromoGraphicsType::Icon:
            return "Icon";
    }
    return "Unknown";
}

}  // namespace VantaSubmodules::VantaCommon::Config
