#pragma once
// CrossPromoLocalizator: picks a text for the device's own locale (not the language chosen in
// the game) from an ordered list of dictionaries keyed by language code, with a fixed fallback
// chain: the exact code, its shorter forms, a code that begins with its language (or with an
// equivalent language: nb/no, he/iw, id/in), then "en", then a code that begins with "en".
// It does not translate anything itself and keeps no state beyond the equivalence groups.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VantaSubmodules::VantaCommon::CrossPromo {

// Language code -> text.
using LangDict = std::map<std::string, std::string>;
// Earlier dictionaries take precedence; a null entry is skipped.
using DictList = std::vector<const LangDict*>;

class CrossPromoLocalizator {
public:
    static constexpr const char* DEFAULT_LANG_CODE = "en";

    CrossPromoLocalizator();

    // The device's default locale with every "_" turned into "-" (en-US, zh-CN-#Hans); read
    // afresh on every use. Empty stays empty; none when the platform cannot be asked.
    std::optional<std::string> CurrentLangCode() const;
    // The value of the first dictionary in dicts that has key.
    static bool FindInDictList(const std::string& key, const DictList& dicts, std::string& value);
    // Every key of every dictionary, without duplicates, in ascending text order.
    static std::vector<std::string> GetAllLangs(const DictList& dicts);
    // The first code of allLangCodes that begins with findCode's language part, else (when
    // useAlternativeCodes) the same for each equivalent language; none when nothing matches.
    std::optional<std::string> GetSimilarCode(const std::string& findCode, bool useAlternativeCodes,
                                              const std::vector<std::string>& allLangCodes) const;
    // The text for the current locale through the fallback chain; false (and localized
    // cleared) when neither the locale nor English is found.
    bool Localize(const DictList& dicts, std::string& localized) const;

    // Groups of equivalent language codes.
    const std::vector<std::vector<std::string>>& alternativeCodes() const {
        return _alternativeCodes;
    }

private:
    std::vector<std::vector<std::string>> _alternativeCodes;
};

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
