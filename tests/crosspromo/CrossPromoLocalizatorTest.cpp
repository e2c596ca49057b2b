// The device-locale picker of the promotion texts and the "Install" label built on it.

#include <gtest/gtest.h>

#include <string>

#include "crosspromo/CrossPromoLocalizator.h"
#include "crosspromo/IndependentTranslationForInstall.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "tests/support/TestContent.h"

namespace {

using VantaSubmodules::VantaCommon::CrossPromo::CrossPromoLocalizator;
using VantaSubmodules::VantaCommon::CrossPromo::DictList;
using VantaSubmodules::VantaCommon::CrossPromo::IndependentTranslationForInstall;
using VantaSubmodules::VantaCommon::CrossPromo::LangDict;

// The locale lives in process-wide application info, so each test saves it and puts it back.
// Otherwise the last locale set would leak into the tests that follow.
class CrossPromoLocalizatorTest : public ::testing::Test {
protected:
    void SetUp() override { _saved = engine::Application::info().defaultLocale; }
    void TearDown() override { engine::Application::info().defaultLocale = _saved; }
    // Writes the field directly and notifies nobody, which is why the label test has to trigger
    // the refresh itself.
    static void SetLocale(const std::string& locale) {
        engine::Application::info().defaultLocale = locale;
    }
    static std::string Localized(const DictList& dicts, bool* ok = nullptr) {
        // Starts with a marker text, so a result that was never written can be told from one that
        // was cleared.
        std::string out = "unchanged";
        bool found = CrossPromoLocalizator().Localize(dicts, out);
        if (ok) *ok = found;
        return out;
    }

private:
    std::string _saved;
};

TEST_F(CrossPromoLocalizatorTest, InstallTableFollowsTheDeviceLocale) {
    // The list holds pointers, so the dictionaries must outlive its use.
    const DictList install{&IndependentTranslationForInstall::InstallTranslations()};
    // A table without "en": the chain ends in failure when nothing else matches.
    const LangDict noEnglish{
        {"de", "Installieren"}, {"pt-PT", "Instalar (PT)"}, {"pt-BR", "Instalar (BR)"}};
    // A null dicts selects the table without English, and a null expected text means that the
    // lookup must fail.
    struct Case {
        const char* locale;
        const DictList* dicts;
        const char* expected;  // nullptr: Localize fails
    } cases[] = {
        {"pt-BR", &install, "Instalar"},    // step 2: "pt"
        {"pt_BR", &install, "Instalar"},    // platform form with underscores
        {"zh-TW-#Hant", &install, "安裝"},  // step 2: "zh-TW"
        {"zh_CN_#Hans", &install, "安裝"},  // step 2: "zh-CN"
        {"zh-SG", &install, "安装"},        // step 2: "zh"
        {"iw-IL", &install, "להתקין"},      // step 3: iw -> he
        {"no-NO", &install, "Installer"},   // step 3: no -> nb
        {"sw-KE", &install, "Install"},     // step 4: en
        {"id-ID", &install, "Install"},     // step 2: id
        {"in-ID", &install, "Install"},     // step 3: in -> id
        {"ko-KR", &install, "설치하다"},
        {"ru-RU", &install, "Установить"},
        {"en-US", &install, "Install"},
        {"", &install, "Install"},            // no locale reads as English
        {"pt-AO", nullptr, "Instalar (BR)"},  // only regional entries: the first in sorted order
        {"sw-KE", nullptr, nullptr},          // no "en" at all: failure
    };
    for (const Case& c : cases) {
        SetLocale(c.locale);
        DictList dicts = c.dicts ? *c.dicts : DictList{&noEnglish};
        bool ok = false;
        std::string text = Localized(dicts, &ok);
        if (c.expected) {
            EXPECT_TRUE(ok) << c.locale;
            EXPECT_EQ(text, c.expected) << c.locale;
        } else {
            EXPECT_FALSE(ok) << c.locale;
            // Failure empties the output instead of leaving the "unchanged" marker in it.
            EXPECT_EQ(text, "") << c.locale;
        }
    }
}

TEST_F(CrossPromoLocalizatorTest, EarlierDictionariesWinAndNullOnesAreSkipped) {
    const LangDict storeNames{{"en", "Vault Runner: Heist Escape"}};
    // Each lookup step goes through the whole list before the next step begins. For "ru-RU" the
    // first dictionary offers only English, yet the Russian name from the second one wins, because
    // English is a later step.
    const LangDict names{
        {"en", "Vault Runner"}, {"ru", "Беглец из хранилища"}, {"en-GB", "Vault Runner (UK)"}};
    SetLocale("ru-RU");
    EXPECT_EQ(Localized({nullptr, &storeNames, &names}), "Беглец из хранилища");
    SetLocale("en-US");
    // Both dictionaries have "en", so here the list order decides.
    EXPECT_EQ(Localized({nullptr, &storeNames, &names}), "Vault Runner: Heist Escape");
    SetLocale("en-GB");
    EXPECT_EQ(Localized({&storeNames, &names}), "Vault Runner (UK)")
        << "the exact code comes before a shorter one";
    bool ok = true;
    // A list of nothing but null entries behaves like an empty one: no text and a false result.
    EXPECT_EQ(Localized({nullptr, nullptr}, &ok), "");
    EXPECT_FALSE(ok);
}

TEST_F(CrossPromoLocalizatorTest, EnglishRegionalEntryIsTheLastFallback) {
    // There is neither "sw" nor a plain "en" here, so the English regional entry is taken and the
    // French one is not.
    const LangDict onlyRegional{{"fr", "Installer"}, {"en-US", "Install (US)"}};
    SetLocale("sw-KE");
    EXPECT_EQ(Localized({&onlyRegional}), "Install (US)");
}

TEST_F(CrossPromoLocalizatorTest, HelpersReadAsDocumented) {
    CrossPromoLocalizator loc;
    SetLocale("zh_CN_#Hans");
    // Underscores become hyphens, but the script suffix stays in the code.
    EXPECT_EQ(loc.CurrentLangCode(), "zh-CN-#Hans");
    SetLocale("");
    EXPECT_EQ(loc.CurrentLangCode(), "");

    // The result is a sorted union: "en" is in both dictionaries and is listed once, and the null
    // entry is skipped.
    const LangDict a{{"ru", "1"}, {"en", "2"}}, b{{"en", "3"}, {"de", "4"}};
    EXPECT_EQ(CrossPromoLocalizator::GetAllLangs({&a, nullptr, &b}),
              (std::vector<std::string>{"de", "en", "ru"}));

    std::vector<std::string> all{"he", "nb", "pt-BR", "pt-PT"};
    // Both Portuguese entries fit "pt", and the one that sorts first is returned.
    EXPECT_EQ(loc.GetSimilarCode("pt", false, all), "pt-BR");
    EXPECT_EQ(loc.GetSimilarCode("iw-IL", true, all), "he");
    // Only the flag differs from the call above: without it the old code "iw" is not mapped to
    // "he", so nothing matches.
    EXPECT_EQ(loc.GetSimilarCode("iw-IL", false, all), std::nullopt);
    EXPECT_EQ(loc.GetSimilarCode("sw", true, all), std::nullopt);
}

TEST_F(CrossPromoLocalizatorTest, InstallLabelTranslatesOnEnableAndOnLanguageChange) {
    testing_support::TestGame game;
    game.Boot();
    SetLocale("ru-RU");
    engine::GameObject* obj = game.rt().engine().CreateObject("label");
    // Kept inactive while the components are added, so that the label is first enabled when its
    // text component is already there.
    obj->SetActive(false);
    auto* text = obj->AddComponent<engine::Text>();
    auto* label = obj->AddComponent<IndependentTranslationForInstall>();
    obj->SetActive(true);
    EXPECT_EQ(text->text, "Установить");

    SetLocale("ko-KR");
    // Changing the locale alone does not touch the text; the callback makes the label look it up
    // again.
    label->OnLocalizedCallback();
    EXPECT_EQ(text->text, "설치하다");

    SetLocale("ja-JP");
    // Switching the object off and on enables the label again, which translates without any
    // callback.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_EQ(text->text, "インストール");

    const LangDict noEnglish{{"de", "Installieren"}};
    // Replaces the label's own table with one that has no entry for "sw" or English, so the lookup
    // fails and the label shows a fixed notice.
    label->SetDicts({&noEnglish});
    SetLocale("sw-KE");
    label->OnLocalizedCallback();
    EXPECT_EQ(text->text, "not translated");
}

}  // namespace
