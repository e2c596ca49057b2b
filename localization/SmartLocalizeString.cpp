/*
 * Shows a text from the code-addressed tables after bringing their language in line with the
 * game's own tables. Start and outside callers share Refresh, which turns the manager's prefix
 * into a code, hands it to the process-wide LanguageManager and then looks up key. The change of
 * language therefore reaches the other users of that instance too.
 */
#include "localization/SmartLocalizeString.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizationManager.h"

namespace cellbreak::localization {

void SmartLocalizeString::Start() {
    Refresh();
}

void SmartLocalizeString::Refresh() {
    LanguageManager& codes = LanguageManager::Instance();
    // Without a manager, or with some other prefix, the current code stays and the lookup still
    // runs.
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        if (manager->prefix == "Eng")
            codes.ChangeLanguage("en");
        else if (manager->prefix == "Rus")
            codes.ChangeLanguage("ru");
        else if (manager->prefix == "Kor")
            codes.ChangeLanguage("ko");
    }
    auto* shown = GetComponent<engine::Text>();
    if (!shown) {
        engine::Log::Error("SmartLocalizeString on '" + gameObject().name() +
                           "': the object has no Text");
        return;
    }
    std::string value = codes.GetTextValue(key);
    // An empty value means a missing key or an empty entry; after a language switch, the words
    // left standing can be those of the previous language.
    if (!value.empty()) shown->text = value;
}

static const engine::Register<SmartLocalizeString> kSmartLocalizeString(
    "SmartLocalizeString",
    [](engine::TypeBuilder<SmartLocalizeString>& t) { t.Field("key", &SmartLocalizeString::key); });

}  // namespace cellbreak::localization
