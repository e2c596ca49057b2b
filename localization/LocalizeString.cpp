/*
 * Writes looked-up texts onto the object's Text and remembers the prefix they came from. Start
 * copies the object's own words before replacing them, and later lookups use that copy as their
 * fallback. FixedUpdate polls the registered manager and looks up again when its prefix differs
 * from the stored one.
 */
#include "localization/LocalizeString.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "localization/LocalizationManager.h"

namespace cellbreak::localization {

namespace {

engine::Text* TextOf(const engine::Component& c) {
    auto* t = c.GetComponent<engine::Text>();
    if (!t)
        engine::Log::Error("LocalizeString on '" + c.gameObject().name() +
                           "': the object has no Text");
    return t;
}

}  // namespace

void LocalizeString::Start() {
    engine::Text* shown = TextOf(*this);
    if (!shown) return;
    // Must come before the lookup below, which overwrites these words.
    text = shown->text;
    languageCode = engine::PlayerPrefs::GetInt("Language");
    LocalizationManager* manager = LocalizationManager::Instance();
    // Without a manager, prefix keeps its default "", so FixedUpdate sees a difference and fetches
    // the text once a manager with a prefix appears.
    if (!manager) return;
    shown->text = manager->GetString(key, text);
    prefix = manager->prefix;
}

void LocalizeString::FixedUpdate() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (!manager || manager->prefix == prefix) return;
    // Asked for directly, since TextOf would log an error at every fixed step while the prefixes
    // differ.
    engine::Text* shown = GetComponent<engine::Text>();
    if (!shown) return;
    shown->text = manager->GetString(key, text);
    languageCode = engine::PlayerPrefs::GetInt("Language");
    prefix = manager->prefix;
}

void LocalizeString::RefreshStrings() {
    LocalizationManager* manager = LocalizationManager::Instance();
    engine::Text* shown = TextOf(*this);
    if (!manager || !shown) return;
    shown->text = manager->GetString(key, text);
}

static const engine::Register<LocalizeString> kLocalizeString(
    "LocalizeString", [](engine::TypeBuilder<LocalizeString>& t) {
        t.Field("key", &LocalizeString::key);
        t.Method("RefreshStrings", &LocalizeString::RefreshStrings);
    });

}  // namespace cellbreak::localization
