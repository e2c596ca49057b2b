#pragma once
// LanguageManager: the second localization system, addressed by two-letter language codes
// ("en", "ru", "ko"). It keeps one current language and answers text-by-key from that
// language's table, the resource "Localization/Codes/" + code + "_strings" (the same XML format
// as the game's own tables). The hint dialog, the rating buttons and SmartLocalizeString use it.
//
// One process-wide instance; the table is loaded on the first lookup after a language change
// (and again when the resources root changes, as it does between test runs).
// Does not: follow the saved "Language" by itself — callers change the language.

#include <string>
#include <string_view>

#include "localization/StringTable.h"

namespace cellbreak::localization {

class LanguageManager {
public:
    // The one instance.
    static LanguageManager& Instance();

    // Makes code ("en", "ru", "ko") the current language. An unknown code logs one error line
    // and keeps the current language.
    void ChangeLanguage(std::string_view code);
    // The current language code ("en" until changed).
    const std::string& CurrentLanguage() const { return _language; }
    // The text of key in the current language; "" (and one error line) when the table has none.
    std::string GetTextValue(std::string_view key);
    // Whether the current language's table has key.
    bool HasKey(std::string_view key);
    // Back to "en" with nothing loaded (tests).
    void Reset();

private:
    void EnsureLoaded();

    std::string _language = "en";
    std::string _loadedLanguage;
    std::string _loadedRoot;
    StringTable _table;
};

}  // namespace cellbreak::localization
