/*
 * Picks a text by trying looser and looser language codes, each against the whole dictionary list,
 * so a closer code in a later dictionary beats a looser one in an earlier dictionary. Localize
 * drives the chain: FindInDictList does the exact lookups, and when they fail GetAllLangs and
 * GetSimilarCode find a related code to look up.
 */
#include "crosspromo/CrossPromoLocalizator.h"

#include <algorithm>
#include <set>

#include "engine/core/Application.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

namespace {
// Empty parts are kept and at least one part is returned: "zh-CN-#Hans" gives three, "a--b" gives
// "a", "" and "b".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (true) {
        size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    return parts;
}
}  // namespace

CrossPromoLocalizator::CrossPromoLocalizator()
    : _alternativeCodes{{"nb", "no"}, {"he", "iw"}, {"id", "in"}} {}

std::optional<std::string> CrossPromoLocalizator::CurrentLangCode() const {
    std::string code = engine::Application::defaultLocale();
    // Both the dictionary keys and the splitting below use "-", so a locale such as en_US would
    // otherwise miss its entry.
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

bool CrossPromoLocalizator::FindInDictList(const std::string& key, const DictList& dicts,
                                           std::string& value) {
    // On a miss value is left untouched, so the result counts only when the method returns true.
    for (const LangDict* dict : dicts) {
        if (!dict) continue;
        if (auto it = dict->find(key); it != dict->end()) {
            value = it->second;
            return true;
        }
    }
    return false;
}

std::vector<std::string> CrossPromoLocalizator::GetAllLangs(const DictList& dicts) {
    std::set<std::string> all;  // ordinal order, duplicates dropped
    for (const LangDict* dict : dicts)
        if (dict)
            for (const auto& [code, text] : *dict) all.insert(code);
    return {all.begin(), all.end()};
}

std::optional<std::string> CrossPromoLocalizator::GetSimilarCode(
    const std::string& findCode, bool useAlternativeCodes,
    const std::vector<std::string>& allLangCodes) const {
    std::string lang = findCode.substr(0, findCode.find('-'));
    // The list's order decides between several matches: from the sorted output of GetAllLangs,
    // pt-BR with only "pt-AO" and "pt-PT" available gives "pt-AO".
    for (const auto& code : allLangCodes)
        if (code.starts_with(lang)) return code;
    if (!useAlternativeCodes) return std::nullopt;
    for (const auto& group : _alternativeCodes) {
        if (std::find(group.begin(), group.end(), lang) == group.end()) continue;
        for (const auto& other : group) {
            if (other == lang) continue;
            // Passing false stops the search from bouncing between two equivalents forever. For
            // nb-NO with only "no" stored, "nb" matches nothing, then this call finds "no".
            if (auto found = GetSimilarCode(other, false, allLangCodes)) return found;
        }
    }
    return std::nullopt;
}

bool CrossPromoLocalizator::Localize(const DictList& dicts, std::string& localized) const {
    std::optional<std::string> current = CurrentLangCode();
    // A device that reports no locale (or an empty one) reads as English: an empty language
    // part would otherwise "begin" every code and pick whichever sorts first.
    if (current && !current->empty()) {
        const std::string& code = *current;
        if (FindInDictList(code, dicts, localized)) return true;

        std::vector<std::string> parts = Split(code, '-');
        std::vector<std::string> shorter;
        // "zh-CN-#Hans" tries "zh-CN" and then "zh"; "en-US" tries only "en"; a single-part code
        // has nothing shorter.
        if (parts.size() >= 3)
            shorter = {parts[0] + "-" + parts[1], parts[0]};
        else if (parts.size() == 2)
            shorter = {parts[0]};
        for (const auto& candidate : shorter)
            if (FindInDictList(candidate, dicts, localized)) return true;

        std::vector<std::string> all = GetAllLangs(dicts);
        if (auto similar = GetSimilarCode(code, true, all))
            if (FindInDictList(*similar, dicts, localized)) return true;
    }

    if (FindInDictList(DEFAULT_LANG_CODE, dicts, localized)) return true;
    // Reached only when there is no plain "en" entry; a regional one such as "en-GB" then serves.
    if (auto similar = GetSimilarCode(DEFAULT_LANG_CODE, true, GetAllLangs(dicts)))
        if (FindInDictList(*similar, dicts, localized)) return true;

    localized.clear();
    return false;
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
