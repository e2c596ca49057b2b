/*
 * Keeps a language code and a table that is brought up to date lazily. ChangeLanguage only records
 * the code; both lookups go through EnsureLoaded, which compares the code and the resources root
 * with those of the last load and reloads when either differs.
 */
#include "localization/LanguageManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace cellbreak::localization {

LanguageManager& LanguageManager::Instance() {
    static LanguageManager manager;
    return manager;
}

void LanguageManager::ChangeLanguage(std::string_view code) {
    if (code != "en" && code != "ru" && code != "ko") {
        engine::Log::Error("LanguageManager: unknown language code '" + std::string(code) +
                           "'; keeping '" + _language + "'");
        return;
    }
    _language = std::string(code);
}

std::string LanguageManager::GetTextValue(std::string_view key) {
    EnsureLoaded();
    if (auto text = _table.Find(key)) return *text;
    engine::Log::Error("LanguageManager: no text for key '" + std::string(key) + "' in '" +
                       _language + "'");
    return "";
}

bool LanguageManager::HasKey(std::string_view key) {
    EnsureLoaded();
    return _table.Find(key).has_value();
}

void LanguageManager::Reset() {
    _language = "en";
    // The emptied _loadedLanguage no longer equals "en", which forces the next lookup to load.
    _loadedLanguage.clear();
    _loadedRoot.clear();
    _table.Clear();
}

void LanguageManager::EnsureLoaded() {
    if (_loadedLanguage == _language && _loadedRoot == engine::Resources::root()) return;
    // Recorded before the load and whatever its result, so a missing table is tried once, not at
    // each lookup, until the language or the root changes.
    _loadedLanguage = _language;
    _loadedRoot = engine::Resources::root();
    _table.LoadResource("Localization/Codes/" + _language + "_strings");
}

}  // namespace cellbreak::localization
