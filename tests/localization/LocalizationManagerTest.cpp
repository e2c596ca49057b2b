// The game's string tables: loading by the saved language, lookups with fallback, the refresh of
// LocalizeString at fixed steps, and keys that must never change the query.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizeString.h"
#include "localization/SmartLocalizeString.h"
#include "localization/StringTable.h"
#include "tests/support/TestContent.h"

using namespace cellbreak::localization;

namespace {

// Runs the string tables end to end in a small test game. WriteContent puts XML tables and this
// scene into the game's content, Boot saves a language number and loads the scene, and one step
// lets the components replace their authored texts, which TextOf then reads back. Two sets of
// tables are in play: those named by prefix, such as Rus, behind LocalizationManager, and those
// named by code, such as ru, behind LanguageManager. LanguageManager is one instance shared by the
// tests, so it is reset around each use. The last test parses a StringTable directly, without a
// game.
const char* kScene = R"({"objects": [
  {"name": "Strings", "components": [{"type": "LocalizationManager"}]},
  {"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Remark", "components": [{"type": "Text", "text": "authored remark"},
                                      {"type": "LocalizeString", "key": "Trashcan"}]},
    {"name": "Missing", "components": [{"type": "Text", "text": "authored words"},
                                       {"type": "LocalizeString", "key": "OnlyInEnglish"}]},
    {"name": "Hint", "components": [{"type": "Text", "text": "authored hint"},
                                    {"type": "SmartLocalizeString", "key": "HintOffer"}]}]}]})";

// The tables differ on purpose: OnlyInEnglish exists in Eng alone, so other languages must miss
// it, and Rus holds Trashcan twice, to show which entry is taken.
void WriteContent(testing_support::TestGame& game) {
    // Wraps the entries in a settings root, without which StringTable::Parse refuses the document.
    auto table = [](const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<settings>\n" + body + "</settings>\n";
    };
    game.content.Write("resources/Localization/Eng_strings.xml",
                       table("<string id=\"Trashcan\">A trash can.</string>\n"
                             "<string id=\"OnlyInEnglish\">English only</string>\n"
                             "<string id=\"It's\">apostrophe entry</string>\n"));
    game.content.Write("resources/Localization/Rus_strings.xml",
                       table("<string id=\"Trashcan\">Мусорное ведро.</string>\n"
                             "<string id=\"Trashcan\">second entry of the same key</string>\n"));
    game.content.Write("resources/Localization/Kor_strings.xml",
                       table("<string id=\"Trashcan\">쓰레기통.</string>\n"));
    game.content.Write("resources/Localization/Codes/en_strings.xml",
                       table("<string id=\"HintOffer\">Watch?</string>\n"));
    game.content.Write("resources/Localization/Codes/ru_strings.xml",
                       table("<string id=\"HintOffer\">Смотреть?</string>\n"));
    game.content.Write("resources/Localization/Codes/ko_strings.xml",
                       table("<string id=\"HintOffer\">볼까요?</string>\n"));
    game.Scene("Strings", kScene);
}

class LocalizationTables : public ::testing::Test {
protected:
    void SetUp() override {
        WriteContent(game);
        // A language code left by an earlier test would otherwise still be current here.
        LanguageManager::Instance().Reset();
    }
    void TearDown() override { LanguageManager::Instance().Reset(); }
    // The number has to be saved before LoadScene, because the manager picks its table when the
    // scene starts. A negative language saves nothing. The load is checked with EXPECT because
    // ASSERT returns without a value and so does not compile in a function that returns one.
    engine::Runtime& Boot(int language) {
        auto& rt = game.Boot();
        if (language >= 0) engine::PlayerPrefs::SetInt("Language", language);
        EXPECT_TRUE(rt.LoadScene("Strings"));
        rt.Step();  // Start: the manager loads, the texts take their entries
        return rt;
    }
    // There is no null check: the name must belong to an object in the loaded scene, active or
    // not, that carries a Text.
    static std::string TextOf(const char* name) {
        return engine::GameObject::FindIncludingInactive(name)->GetComponent<engine::Text>()->text;
    }
    testing_support::TestGame game;
};

TEST_F(LocalizationTables, SavedLanguagePicksTheTableAndTheEntry) {
    struct Case {
        int language;
        const char* prefix;
        const char* remark;
    };
    const Case cases[] = {{1, "Eng", "A trash can."},
                          {2, "Rus", "Мусорное ведро."},
                          {3, "Kor", "쓰레기통."},
                          // 0 (never chosen) and out-of-range values keep the English table
                          {0, "Eng", "A trash can."},
                          {7, "Eng", "A trash can."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Each row boots a game of its own that ends with the loop body, so no row sees the scene
        // of the one before. The fixture's game gets its content in SetUp but is not booted here.
        testing_support::TestGame fresh;
        WriteContent(fresh);
        auto& rt = fresh.Boot();
        engine::PlayerPrefs::SetInt("Language", c.language);
        ASSERT_TRUE(rt.LoadScene("Strings"));
        rt.Step();
        EXPECT_EQ(LocalizationManager::Instance()->prefix, c.prefix);
        EXPECT_EQ(TextOf("Remark"), c.remark);
        // The text alone cannot tell how a row got there, so the log must also name the table:
        // rows 0 and 7 both have to mention Localization/Eng_strings.
        EXPECT_TRUE(rt.capture()->Contains(std::string("Localization/") + c.prefix + "_strings"));
    }
}

TEST_F(LocalizationTables, MissingKeyKeepsTheAuthoredText) {
    Boot(3);
    // The Kor table has no OnlyInEnglish while the Eng table does, so this also shows that a miss
    // does not reach over to English.
    EXPECT_EQ(TextOf("Missing"), "authored words");
    EXPECT_EQ(LocalizationManager::Instance()->GetString("NoSuchKey", "fallback"), "fallback");
}

TEST_F(LocalizationTables, FirstEntryOfAKeyWins) {
    Boot(2);
    EXPECT_EQ(LocalizationManager::Instance()->GetString("Trashcan", ""), "Мусорное ведро.");
}

TEST_F(LocalizationTables, KeyIsBoundNotSplicedIntoTheQuery) {
    Boot(1);
    LocalizationManager* m = LocalizationManager::Instance();
    // Texts that would change a query built by splicing: each is only a key nobody has.
    for (const char* key : {"x' or '1'='1", "Trashcan' or @id='OnlyInEnglish", "']|//string|a['",
                            "\"", "'", "Trashcan]", ""})
        EXPECT_EQ(m->GetString(key, "miss"), "miss") << key;
    // ...while an entry whose id really holds an apostrophe is found by exactly that key.
    EXPECT_EQ(m->GetString("It's", "miss"), "apostrophe entry");
}

TEST_F(LocalizationTables, LanguageSwitchReachesTextsAtTheNextFixedStep) {
    auto& rt = Boot(1);
    ASSERT_EQ(TextOf("Remark"), "A trash can.");
    LocalizationManager* m = LocalizationManager::Instance();
    // The prefix field names the table and LoadLanguageXml reads the one it names, so the order of
    // these two lines matters.
    m->prefix = "Rus";
    m->LoadLanguageXml();
    EXPECT_EQ(TextOf("Remark"), "A trash can.");  // nothing is notified...
    rt.Step(0.02);                                // ...the next fixed step looks the key up again
    EXPECT_EQ(TextOf("Remark"), "Мусорное ведро.");
    // LocalizeString has a prefix of its own, which has caught up with the manager's once the new
    // entry is shown.
    EXPECT_EQ(engine::GameObject::Find("Remark")->GetComponent<LocalizeString>()->prefix, "Rus");
    EXPECT_EQ(TextOf("Missing"),
              "authored words");  // the fallback is the authored text, not the English one
}

TEST_F(LocalizationTables, BrokenOrMissingTableLeavesEveryTextItsFallback) {
    // Replaces the good table from SetUp, and must come before Boot, which reads it. The elements
    // are never closed, so the whole document is rejected and even the Trashcan entry visible in
    // it is not used.
    game.content.Write("resources/Localization/Kor_strings.xml",
                       "<settings><string id=\"Trashcan\">broken");
    auto& rt = Boot(3);
    EXPECT_EQ(TextOf("Remark"), "authored remark");
    EXPECT_TRUE(rt.capture()->Contains("Localization/Kor_strings' does not parse"));

    LocalizationManager* m = LocalizationManager::Instance();
    // No table has this prefix, which gives the second kind of failure: the log says "is missing"
    // instead of "does not parse", while a lookup returns its fallback in both cases.
    m->prefix = "Xyz";
    m->LoadLanguageXml();
    EXPECT_EQ(m->GetString("Trashcan", "kept"), "kept");
    EXPECT_TRUE(rt.capture()->Contains("Localization/Xyz_strings' is missing"));
}

TEST_F(LocalizationTables, ALaterManagerTakesOverWhenTheRegisteredOneGoes) {
    auto& rt = Boot(1);
    LocalizationManager* first = LocalizationManager::Instance();
    engine::GameObject* second = rt.engine().CreateObject("SecondStrings");
    auto* later = second->AddComponent<LocalizationManager>();
    EXPECT_EQ(LocalizationManager::Instance(), first);  // the registered one stays while it lives
    engine::GameObject::Destroy(engine::GameObject::Find("Strings"));
    // No step runs between Destroy and this check, so the later manager must be in place as soon
    // as the first is gone, not a frame afterwards.
    EXPECT_EQ(LocalizationManager::Instance(), later);
}

TEST_F(LocalizationTables, SmartStringFollowsTheTablePrefixOnceAtStart) {
    Boot(2);
    // Nothing in the test calls ChangeLanguage: the code follows from saved language 2 by way of
    // the prefix Rus, once the scene has started.
    EXPECT_EQ(LanguageManager::Instance().CurrentLanguage(), "ru");
    EXPECT_EQ(TextOf("Hint"), "Смотреть?");
}

TEST(LocalizationCodes, ChangeLanguageAndLookUp) {
    testing_support::TestGame game;
    game.content.Write("resources/Localization/Codes/en_strings.xml",
                       "<settings><string id=\"HintRefuse\">No video.</string></settings>");
    game.content.Write("resources/Localization/Codes/ko_strings.xml",
                       "<settings><string id=\"HintRefuse\">영상이 없어요.</string></settings>");
    game.Scene("Empty", R"({"objects": []})");
    auto& rt = game.Boot();
    LanguageManager& codes = LanguageManager::Instance();
    // This test does not use the fixture, so it resets the shared manager itself, here and at its
    // end. After a reset, lookups use the English codes table.
    codes.Reset();
    EXPECT_EQ(codes.GetTextValue("HintRefuse"), "No video.");
    codes.ChangeLanguage("ko");
    EXPECT_EQ(codes.GetTextValue("HintRefuse"), "영상이 없어요.");
    codes.ChangeLanguage("de");  // unknown: logged, the language stays
    EXPECT_EQ(codes.CurrentLanguage(), "ko");
    EXPECT_TRUE(rt.capture()->Contains("unknown language code 'de'"));
    // Unlike GetString, this lookup takes no fallback: a miss gives an empty string, and the log
    // names both the key and the current code.
    EXPECT_EQ(codes.GetTextValue("Nope"), "");
    EXPECT_TRUE(rt.capture()->Contains("no text for key 'Nope' in 'ko'"));
    codes.Reset();
}

TEST(LocalizationStringTable, RootMustBeSettings) {
    StringTable table;
    EXPECT_FALSE(table.Parse("<strings><string id=\"a\">x</string></strings>", "test"));
    EXPECT_FALSE(table.Find("a"));
    // The same object is parsed again after the refusal, so a failed parse must not spoil it for a
    // later one.
    EXPECT_TRUE(table.Parse(
        "<settings><string id=\"a\">x</string><other id=\"b\">y</other></settings>", "test"));
    // value_or turns a miss into a failed comparison instead of a read from an empty optional.
    EXPECT_EQ(table.Find("a").value_or(""), "x");
    EXPECT_FALSE(table.Find("b"));  // only <string> entries count
    EXPECT_EQ(table.Count(), 1);
}

}  // namespace
