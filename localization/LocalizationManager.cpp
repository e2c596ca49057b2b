/*
 * Decides which live manager answers for the game and fills that manager's table. Awake lists each
 * manager and registers it if the place is free, Instance promotes a survivor when the registered
 * one is gone, and OnDestroy takes a manager off the list. Loading runs one way: the saved number
 * gives a prefix, the prefix a resource path, and the path the table that GetString searches.
 */
#include "localization/LocalizationManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/store/PlayerPrefs.h"
#include "localization/LanguageCodes.h"

namespace cellbreak::localization {

namespace {

engine::Ref<LocalizationManager> instance;
// Every woken manager, so that a manager of a later scene can take over when the registered
// one goes away after that scene has woken (the registration at wake alone would leave none).
std::vector<engine::Ref<LocalizationManager>>& Woken() {
    static std::vector<engine::Ref<LocalizationManager>> all;
    return all;
}

}  // namespace

LocalizationManager* LocalizationManager::Instance() {
    if (LocalizationManager* m = instance.Get()) return m;
    auto& all = Woken();
    // Dead references go first, so that front() is a live manager; as Awake appends, it is the one
    // that woke earliest.
    std::erase_if(all, [](const engine::Ref<LocalizationManager>& r) { return !r; });
    if (all.empty()) return nullptr;
    instance = all.front().Get();
    return instance.Get();
}

void LocalizationManager::Awake() {
    Woken().push_back(this);
    if (!instance) instance = this;
}

void LocalizationManager::Start() {
    // This counts when the saved number is outside 1..3: ChangeLocalization then keeps the prefix,
    // so "Eng" is loaded whatever the field held before.
    prefix = "Eng";
    ChangeLocalization();
}

void LocalizationManager::OnDestroy() {
    std::erase_if(Woken(), [this](const engine::Ref<LocalizationManager>& r) {
        return !r || r.Get() == this;
    });
}

void LocalizationManager::ChangeLocalization() {
    std::string_view p = LanguageCodes::PrefixOf(engine::PlayerPrefs::GetInt("Language"));
    // With 2 saved the prefix becomes "Rus"; with 7 the view is empty, the prefix stays and its
    // table is loaded again.
    if (!p.empty()) prefix = std::string(p);
    LoadLanguageXml();
}

void LocalizationManager::LoadLanguageXml() {
    // Done here so that callers who set prefix themselves switch pictures and texts with one call.
    LanguageCodes::ChoosePictures(prefix);
    std::string path = LanguagesDir + "/" + prefix + "_strings";
    engine::Log::Info(path);
    _root.LoadResource(path);
}

std::string LocalizationManager::GetString(std::string_view id, std::string_view oldText) const {
    // An entry that exists but is empty gives "", not oldText; the fallback is for missing ids
    // alone.
    if (auto text = _root.Find(id)) return *text;
    return std::string(oldText);
}

static const engine::Register<LocalizationManager> kLocalizationManager(
    "LocalizationManager", [](engine::TypeBuilder<LocalizationManager>& t) {
        t.Field("prefix", &LocalizationManager::prefix);
        t.Field("LanguagesDir", &LocalizationManager::LanguagesDir);
        t.Method("ChangeLocalization", &LocalizationManager::ChangeLocalization);
        t.Method("LoadLanguageXml", &LocalizationManager::LoadLanguageXml);
    });

}  // namespace cellbreak::localization
