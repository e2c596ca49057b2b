#pragma once
// LanguageCodes: the one mapping between the saved language number ("Language": 1 English,
// 2 Russian, 3 Korean), the prefixes of the game's string tables ("Eng", "Rus", "Kor") and the
// codes of the code-addressed tables ("en", "ru", "ko"), and from the device language to both.
// Values outside the documented set map to nothing (an empty view / 0), and callers then change
// nothing.

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"

namespace cellbreak::localization {

class LanguageCodes {
public:
    static constexpr int English = 1;
    static constexpr int Russian = 2;
    static constexpr int Korean = 3;

    // "Eng", "Rus", "Kor" for 1, 2, 3; "" for any other number.
    static constexpr std::string_view PrefixOf(int language) {
        switch (language) {
            case English:
                return "Eng";
            case Russian:
                return "Rus";
            case Korean:
                return "Kor";
        }
        return "";
    }
    // "en", "ru", "ko" for 1, 2, 3; "" for any other number.
    static constexpr std::string_view CodeOf(int language) {
        switch (language) {
            case English:
                return "en";
            case Russian:
                return "ru";
            case Korean:
                return "ko";
        }
        return "";
    }
    // Pictures made per language end in "_" and the prefix ("Shell/Logo_Rus"): those of the
    // other languages are no longer prepared ahead of need. A prefix outside the set ("": no
    // language chosen yet) changes nothing.
    static void ChoosePictures(std::string_view prefix) {
        if (prefix != "Eng" && prefix != "Rus" && prefix != "Kor") return;
        std::string chosen = "_";
        chosen.append(prefix);
        engine::Resources::SetPictureVariants({"_Eng", "_Rus", "_Kor"}, std::move(chosen));
    }
    // 1, 2 or 3 for an English, Russian or Korean device; 0 for every other device language.
    static constexpr int FromSystemLanguage(engine::SystemLanguage language) {
        switch (language) {
            case engine::SystemLanguage::English:
                return English;
            case engine::SystemLanguage::Russian:
                return Russian;
            case engine::SystemLanguage::Korean:
                return Korean;
            default:
                return 0;
        }
    }
};

}  // namespace cellbreak::localization
