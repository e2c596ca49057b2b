/*
 * Converts a scene value to a promotion picture kind by comparing it with the name and number of
 * each accepted kind.
 */
#include "crosspromo/GraphicsImageType.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

bool ReadCrossPromoGraphicsType(const nlohmann::json& j, Config::CrossPromoGraphicsType& out) {
    using Config::CrossPromoGraphicsType;
    for (auto type : {CrossPromoGraphicsType::Splash, CrossPromoGraphicsType::Banner,
                      CrossPromoGraphicsType::Icon}) {
        if ((j.is_string() && j.get<std::string>() == Config::ToString(type)) ||
            (j.is_number_integer() && j.get<int>() == static_cast<int>(type))) {
            out = type;
            return true;
        }
    }
    // out keeps its earlier value here. Names must match exactly, and a number written as 2.0 is
    // refused because it is not an integer.
    return false;
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
