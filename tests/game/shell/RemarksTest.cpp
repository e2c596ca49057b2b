// The remark table and the string tables the shell ships: every key the game looks up exists,
// in every language.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "game/shell/Remarks.h"
#include "localization/StringTable.h"

using cellbreak::localization::StringTable;
using cellbreak::shell::Remarks;

namespace {

// Compares the remark table, the XML string tables and the keys used in scenes and prefabs,
// working on the content files without starting the engine. The first test pins the table's size,
// flags and views. The second requires the three languages of each kind of table to have equal key
// sets, and then looks up the keys in use in the English sets alone; because the sets are equal, a
// hit there holds for Russian and Korean too. A file that cannot be opened is read as empty text.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> KeysOf(const std::filesystem::path& file) {
    std::set<std::string> keys;
    StringTable table;
    EXPECT_TRUE(table.Parse(Read(file), file.string())) << file;
    std::string text = Read(file);
    // every id, in document order, for comparing the tables' key sets
    for (size_t at = text.find("id=\""); at != std::string::npos; at = text.find("id=\"", at + 4)) {
        // The value starts 4 characters after the match, past id=". With a match at 10, HintOffer
        // spans 14 to 22, the closing quote is at 23, and the length is 23 - 10 - 4 = 9.
        size_t end = text.find('"', at + 4);
        keys.insert(text.substr(at + 4, end - at - 4));
    }
    // The set keeps a repeated id once, so a difference from the parser's count is reported as a
    // repeat.
    EXPECT_EQ(static_cast<int>(keys.size()), table.Count()) << file << ": a key is given twice";
    return keys;
}

// Keys of every component of type `type` in the shell's scenes and prefabs.
void CollectKeys(const nlohmann::json& node, const std::string& type, std::set<std::string>& out) {
    // The type must match exactly, so a search for LocalizeString does not pick up
    // SmartLocalizeString. Matching objects are searched further too, as components may lie at any
    // depth. A "type" or matched "key" that is not a string throws.
    if (node.is_object()) {
        if (node.value("type", "") == type && node.contains("key") &&
            !node["key"].get<std::string>().empty())
            out.insert(node["key"].get<std::string>());
        for (auto& [k, v] : node.items()) CollectKeys(v, type, out);
    } else if (node.is_array()) {
        for (auto& v : node) CollectKeys(v, type, out);
    }
}

TEST(ShellRemarks, TableShape) {
    EXPECT_EQ(Remarks::Table().size(), 29u);
    std::set<int> flags;
    std::set<std::string_view> views;
    for (const auto& r : Remarks::Table()) {
        flags.insert(r.flag);
        views.insert(r.view);
        EXPECT_TRUE(Remarks::IsGameView(r.view)) << r.view;
        EXPECT_FALSE(r.key.empty());
    }
    EXPECT_EQ(flags.size(), 29u);  // one flag per row...
    EXPECT_EQ(views.size(), 29u);  // ...and at most one remark per view
    // Flags 0 to 31 are 32 numbers; without these three, 29 remain, one for each row.
    for (int missing : {4, 7, 20}) EXPECT_FALSE(flags.count(missing)) << missing;
    EXPECT_EQ(*flags.rbegin(), 31);
    EXPECT_EQ(Remarks::GameViews().size(), 64u);
    EXPECT_FALSE(Remarks::IsGameView("MenuStart"));
    EXPECT_FALSE(Remarks::IsGameView("ComicsScene"));
    // Two views may share a text, which is why the flag and not the key records that a remark was
    // said.
    EXPECT_EQ(Remarks::ForView("Lab3Door")->key, Remarks::ForView("ExitRoom")->key);
}

TEST(ShellStringTables, EveryKeyInEveryLanguage) {
    const std::filesystem::path content(CELLBREAK_CONTENT_DIR);
    const auto dir = content / "resources" / "Localization";
    const auto eng = KeysOf(dir / "Eng_strings.xml");
    EXPECT_EQ(KeysOf(dir / "Rus_strings.xml"), eng);
    EXPECT_EQ(KeysOf(dir / "Kor_strings.xml"), eng);
    const auto en = KeysOf(dir / "Codes" / "en_strings.xml");
    EXPECT_EQ(KeysOf(dir / "Codes" / "ru_strings.xml"), en);
    EXPECT_EQ(KeysOf(dir / "Codes" / "ko_strings.xml"), en);

    for (const auto& r : Remarks::Table()) EXPECT_TRUE(eng.count(std::string(r.key))) << r.key;
    // Code puts these two on the dialog, so they are listed by hand instead of being collected
    // from the scenes.
    for (const char* key : {"HintOffer", "HintRefuse"}) EXPECT_TRUE(en.count(key)) << key;

    std::set<std::string> tableKeys, codeKeys;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& file : std::filesystem::directory_iterator(content / folder)) {
            // With exceptions off, text that is not JSON gives a discarded value, which is neither
            // object nor array and so adds no keys.
            auto doc = nlohmann::json::parse(Read(file.path()), nullptr, false);
            CollectKeys(doc, "LocalizeString", tableKeys);
            CollectKeys(doc, "SmartLocalizeString", codeKeys);
        }
    // An empty set would let the loop below pass without checking anything.
    EXPECT_FALSE(tableKeys.empty());
    for (const auto& key : tableKeys) EXPECT_TRUE(eng.count(key)) << "LocalizeString key " << key;
    for (const auto& key : codeKeys)
        EXPECT_TRUE(en.count(key)) << "SmartLocalizeString key " << key;
}

}  // namespace
