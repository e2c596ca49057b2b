#pragma once
// LocalizationManager: the game's own string tables. One manager is registered at a time; it
// holds the table of one language prefix ("Eng", "Rus", "Kor"), loaded from the text resource
// "Localization/" + prefix + "_strings", and answers lookups with a fallback text.
//
// Order: Awake registers the manager when no live one is registered; Start sets the prefix to
// "Eng" and then follows the saved "Language" (ChangeLocalization). Callers that pick a language
// set `prefix` and call LoadLanguageXml. Lookups run only when a text starts, when the language
// changes or on a refresh, never per frame.
//
// Does not: watch the store, or notify texts — LocalizeString notices a new prefix by itself.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "localization/StringTable.h"

namespace cellbreak::localization {

class LocalizationManager : public engine::Component {
public:
    // Prefix of the loaded table: "Eng", "Rus" or "Kor".
    std::string prefix = "Eng";
    // Folder of the tables under the resources root.
    std::string LanguagesDir = "Localization";

    // The registered manager; when it has gone, the next live manager takes its place. Nullptr
    // when no manager lives.
    static LocalizationManager* Instance();

    // Sets prefix from the saved "Language" (1 "Eng", 2 "Rus", 3 "Kor"; other values keep the
    // current prefix) and loads that table.
    void ChangeLocalization();
    // Logs and loads "Localization/" + prefix + "_strings", replacing the current table; a
    // missing or broken table leaves it empty, so every lookup returns its fallback.
    void LoadLanguageXml();
    // The text of entry id in the loaded table, or oldText when it has none.
    std::string GetString(std::string_view id, std::string_view oldText) const;
    // The loaded table (tests and tools).
    const StringTable& root() const { return _root; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    StringTable _root;
};

}  // namespace cellbreak::localization
