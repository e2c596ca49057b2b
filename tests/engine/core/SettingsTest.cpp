// The settings document at start-up: the packed document is required, every failure says which
// file or option, and an override may only name a known key.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tests/support/TestContent.h"

namespace engine {
namespace {

// Runs Settings::LoadStartup on small files in a temporary directory and checks the merged values
// or the one error line. Settings and Log are shared by the whole process, so the fixture saves
// the settings, empties them for the test and puts them back afterwards. A capture added as a log
// sink lets the tests count error lines and search their text.
class SettingsStartup : public ::testing::Test {
protected:
    void SetUp() override {
        _saved = Settings::All();
        Settings::Clear();
        Log::AddSink(log);
        dir.Write("settings.json",
                  R"({"comment": "packed", "startScene": "Start", "windowIcon": "x"})");
        dir.Write("extra.json", R"({"startScene": "MenuStart", "extraKey": 1})");
        // This text stops after the colon and can't be parsed, while list.json below is valid JSON
        // whose top level is an array instead of an object.
        dir.Write("broken.json", R"({"startScene": )");
        dir.Write("list.json", R"(["startScene"])");
    }
    void TearDown() override {
        Log::RemoveSink(log);
        // Clearing first keeps keys the test added, such as extraKey, from staying beside the
        // saved ones.
        Settings::Clear();
        Settings::Merge(_saved);
    }
    std::string File(const char* name) const { return dir.path() + "/" + name; }
    int ErrorLines() const {
        int n = 0;
        for (auto& line : log->Lines()) n += line.level == LogLevel::Error;
        return n;
    }

    testing_support::TempDir dir;
    std::shared_ptr<LogCapture> log = std::make_shared<LogCapture>();
    nlohmann::json _saved;
};

// startScene goes from "Start" to the extra file's "MenuStart", windowIcon from "x" to the
// override's value, and extraKey from 1 to 2.
TEST_F(SettingsStartup, PackedThenFileThenOverridesEachWinOverTheLast) {
    ASSERT_TRUE(Settings::LoadStartup(File("settings.json"), File("extra.json"),
                                      {"windowIcon=fixture/Other", "extraKey=2"}))
        << (log->Size() ? log->Lines()[0].text : "");
    EXPECT_EQ(Settings::GetString("startScene"), "MenuStart");
    EXPECT_EQ(Settings::GetString("windowIcon"), "fixture/Other");
    EXPECT_EQ(Settings::GetInt("extraKey"), 2)
        << "a key from the --settings file may be overridden";
    // The packed file's "comment" key is dropped, which is also why the list of known settings in
    // the last case below doesn't show it.
    EXPECT_FALSE(Settings::Has("comment"));
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(SettingsStartup, EachFailureStopsStartUpWithOneLineNamingTheFileOrOption) {
    struct Case {
        const char* name;
        std::string packed, extra;
        std::vector<std::string> overrides;
        std::string named;  // the line must contain this
    };
    // An empty extra path means that no extra file was given, so those cases must fail for their
    // own reason.
    const Case cases[] = {
        {"PackedMissing", File("missing.json"), "", {}, File("missing.json")},
        {"PackedBroken", File("broken.json"), "", {}, File("broken.json")},
        {"PackedNotAnObject", File("list.json"), "", {}, File("list.json")},
        {"ExtraBroken", File("settings.json"), File("broken.json"), {}, File("broken.json")},
        {"OverrideWithoutValue",
         File("settings.json"),
         "",
         {"startScene"},
         "'startScene' is not KEY=VALUE"},
        {"OverrideWithoutKey", File("settings.json"), "", {"=x"}, "'=x' is not KEY=VALUE"},
        {"UnknownKey",
         File("settings.json"),
         "",
         {"startScne=Menu"},
         "'startScne=Menu' names no known setting (known: startScene, windowIcon)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings and log are emptied for each case, so that neither keys nor lines left by the
        // one before can decide the result.
        Settings::Clear();
        log->Clear();
        EXPECT_FALSE(Settings::LoadStartup(c.packed, c.extra, c.overrides));
        EXPECT_EQ(ErrorLines(), 1);
        EXPECT_TRUE(log->Contains(c.named)) << (log->Size() ? log->Lines()[0].text : "no line");
    }
    // UnknownKey is the last case, so this looks at the settings it left: a refused override must
    // not have stored its key.
    EXPECT_FALSE(Settings::Has("startScne"));
}

}  // namespace
}  // namespace engine
