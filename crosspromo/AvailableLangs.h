#pragma once
// The languages of the cross links panel (the maker's seven), and the device language each
// stands for.

#include "engine/core/Application.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

enum class AvailableLangs { en = 0, ru = 1, de = 2, es = 3, pt = 4, fr = 5, cn = 6 };

// The panel language for a device language: Chinese, French, German, Portuguese, Russian and
// Spanish have their own; every other language is English.
inline AvailableLangs LangOfSystem(engine::SystemLanguage language) {
    using engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Chinese: return AvailableLangs::cn;
        case SystemLanguage::French: return AvailableLangs::fr;
        case SystemLanguage::German: return AvailableLangs::de;
        case SystemLanguage::Portuguese: return AvailableLangs::pt;
        case SystemLanguage::Russian: return AvailableLangs::ru;
        case SystemLanguage::Spanish: return AvailableLangs::es;
        default: return AvailableLangs::en;
    }
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
