/*
 * Writes the word for "Install" on a button in the device's locale. The constructor points the
 * dictionary list at the shared built-in table, Awake settles which text element to use, and both
 * OnEnable and the language-change callback go through Translate, which does nothing without a
 * text element.
 */
#include "crosspromo/IndependentTranslationForInstall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace VantaSubmodules::VantaCommon::CrossPromo {

namespace {
const engine::Register<IndependentTranslationForInstall> kRegister(
    "IndependentTranslationForInstall",
    [](engine::TypeBuilder<IndependentTranslationForInstall>& t) {
        t.Field("text", &IndependentTranslationForInstall::text);
        t.Method("OnLocalizedCallback", &IndependentTranslationForInstall::OnLocalizedCallback);
    });
}  // namespace

const LangDict& IndependentTranslationForInstall::InstallTranslations() {
    // Built once on the first call and kept until the program ends, so the pointer each component
    // stores in _dicts stays valid. Regional codes need no entry of their own: fr-CA falls back to
    // "fr", and no-NO reaches "nb" through the equivalent codes.
    static const LangDict table{
        {"en", "Install"},      {"ar", "ثَبَّتَ"},          {"hu", "Telepítés"},
        {"vi", "Cài đặt"},      {"el", "Εγκατάσταση"},  {"da", "Installer"},
        {"he", "להתקין"},       {"id", "Install"},      {"es", "Instalar"},
        {"it", "Installare"},   {"ca", "Install"},      {"zh", "安装"},
        {"zh-CN", "安裝"},      {"zh-Hans", "安装"},    {"zh-HK", "安裝"},
        {"zh-TW", "安裝"},      {"zh-Hant", "安裝"},    {"ko", "설치하다"},
        {"ms", "Pasang"},       {"de", "Installieren"}, {"nl", "Installeren"},
        {"nb", "Installer"},    {"pl", "Zainstaluj"},   {"pt", "Instalar"},
        {"ro", "Instalează"},   {"ru", "Установить"},   {"sk", "Inštalovať"},
        {"th", "ติดตั้ง"},         {"tr", "Düzenlemek"},   {"uk", "Установити"},
        {"fi", "Asenna"},       {"fr", "Installer"},    {"hi", "स्थापित करना"},
        {"hr", "Instaliraj"},   {"cs", "Nainstalovat"}, {"sv", "Installera"},
        {"ja", "インストール"},
    };
    return table;
}

IndependentTranslationForInstall::IndependentTranslationForInstall()
    : _dicts{&InstallTranslations()} {}

void IndependentTranslationForInstall::Awake() {
    // A text element set by the scene is kept; the search only fills an empty reference.
    if (!text) text = gameObject().GetComponent<engine::Text>();
}

void IndependentTranslationForInstall::OnEnable() {
    Translate("");
}

void IndependentTranslationForInstall::Translate(const std::string& /*langCode*/) {
    engine::Text* label = text.Get();
    if (!label) return;
    std::string localized;
    // The built-in table has "en", which ends the fallback chain, so the "not translated" text can
    // appear only after SetDicts supplies dictionaries without English.
    label->text = _localizator.Localize(_dicts, localized) ? localized : "not translated";
}

void IndependentTranslationForInstall::OnLocalizedCallback() {
    Translate("");
}

}  // namespace VantaSubmodules::VantaCommon::CrossPromo
