// The store content updater on a throw-away project tree: a full update with stale, shared and
// garbage files, the checks that stop it (missing store folder, missing required file, strange
// paths, an existing file in the way), the warning and the move-back of a rule file; the command
// line; and the store set the build itself packed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/TestContent.h"
#include "tools/store/StoreContentUpdater.h"

namespace tools_test {
namespace {

namespace fs = std::filesystem;
using namespace VantaSubmodules::VantaCommon::Tools;

// Gives an empty string for a file that can't be opened, so comparing the result with non-empty
// text also proves that the file exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Each test gets its own project folder. It is declared before the updater because the updater's
// constructor takes its path. Messages are collected in logs and warnings instead of being
// printed, so tests can count and compare them.
class StoreContentUpdaterTest : public ::testing::Test {
protected:
    StoreContentUpdaterTest() : updater(project.path()) {
        updater.log = [this](const std::string& l) { logs.push_back(l); };
        updater.warn = [this](const std::string& l) { warnings.push_back(l); };
    }
    fs::path At(const std::string& rel) const { return fs::path(project.path()) / rel; }
    bool Has(const std::string& rel) const { return fs::exists(At(rel)); }

    testing_support::TempDir project;
    StoreContentUpdater updater;
    std::vector<std::string> logs, warnings;
};

TEST_F(StoreContentUpdaterTest, UpdateReplacesEveryStoreFileAndRemovesGarbageKeepingTheRest) {
    // Both stores have a settings.json with different text, so its content in the destination
    // tells which store it came from. The other files belong to one store each and show what is
    // added and what is removed.
    project.Write("content/stores/STORE_GOOGLEPLAY/settings.json", "gp");
    project.Write("content/stores/STORE_GOOGLEPLAY/data-safety.json", "sheet");
    project.Write("content/stores/STORE_GOOGLEPLAY/services/ids.txt", "gp ids");
    project.Write("content/stores/STORE_HUAWEI/settings.json", "huawei");
    project.Write("content/stores/STORE_HUAWEI/agconnect/agc.json", "agc");
    // The destination as a previous AppGallery update left it, plus garbage and a file of its own.
    project.Write("content/resources/Store/settings.json", "huawei");
    // This file exists only in the AppGallery folder, so after switching to Google Play it must
    // go, and its folder with it.
    project.Write("content/resources/Store/agconnect/agc.json", "agc");
    project.Write("content/resources/Store/settings.json.meta", "x");
    project.Write("content/resources/Store/deep/.DS_Store", "x");
    // No store folder has a file of this name and it isn't garbage, so the update has no reason to
    // touch it.
    project.Write("content/resources/Store/README.txt", "kept");

    updater.UpdateContentForTarget(StoreId::STORE_GOOGLEPLAY);

    EXPECT_EQ(Read(At("content/resources/Store/settings.json")), "gp") << "the shared name comes from the chosen store";
    EXPECT_EQ(Read(At("content/resources/Store/services/ids.txt")), "gp ids");
    EXPECT_TRUE(Has("content/resources/Store/data-safety.json"));
    EXPECT_FALSE(Has("content/resources/Store/agconnect")) << "the other store's file and its emptied folder go";
    EXPECT_FALSE(Has("content/resources/Store/settings.json.meta"));
    EXPECT_FALSE(Has("content/resources/Store/deep")) << "garbage removed, then the empty folder";
    EXPECT_EQ(Read(At("content/resources/Store/README.txt")), "kept");
    EXPECT_EQ(Read(At("content/stores/STORE_HUAWEI/settings.json")), "huawei") << "sources untouched";
    // The test wrote no files for these stores, so the update itself must have created their
    // folders. DEFAULT gets none, which is why choosing it fails in the next test.
    for (const char* store : {"STORE_APPSTORE", "STORE_AMAZON", "STORE_YANDEX", "STORE_DISTRIBUTION"})
        EXPECT_TRUE(fs::is_directory(At(std::string("content/stores/") + store))) << store;
    EXPECT_FALSE(Has("content/stores/DEFAULT"));
    // The optional data-safety.json is present for Google Play, so there is nothing to warn about.
    EXPECT_TRUE(warnings.empty());

    // And back to the other store.
    updater.UpdateContentForTarget(StoreId::STORE_HUAWEI);
    // Switching back shows that the files Google Play brought are recognised as that store's and
    // removed, and that AppGallery's own are copied in again.
    EXPECT_EQ(Read(At("content/resources/Store/settings.json")), "huawei");
    EXPECT_TRUE(Has("content/resources/Store/agconnect/agc.json"));
    EXPECT_FALSE(Has("content/resources/Store/services"));
    EXPECT_FALSE(Has("content/resources/Store/data-safety.json"));
}

TEST_F(StoreContentUpdaterTest, ChecksThatStopTheUpdateBeforeAnythingIsCleared) {
    project.Write("content/resources/Store/settings.json", "old");
    // Serves as a marker: clearing would delete this garbage file, so finding it later proves the
    // update stopped before that step.
    project.Write("content/resources/Store/x.meta", "x");
    project.Write("content/stores/STORE_HUAWEI/other.json", "h");
    struct Case {
        StoreId store;
        const char* message;
    };
    const Case cases[] = {
        {StoreId::DEFAULT,
         "You are not have a dir 'content/stores/DEFAULT'! Please create it and put service files if it needs!"},
    };
    for (const Case& c : cases) {
        try {
            updater.UpdateContentForTarget(c.store);
            // Reached only when the call doesn't throw. It records a failure and lets the loop go
            // on, while the catch below compares the exact message.
            ADD_FAILURE() << "no error for " << VantaSubmodules::VantaCommon::Config::ToString(c.store);
        } catch (const UpdateError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_TRUE(Has("content/resources/Store/x.meta")) << "nothing cleared after a failed check";

    // A required file missing everywhere stops the update with its message.
    fs::remove(At("content/resources/Store/settings.json"));
    try {
        // The chosen store holds only other.json, and the destination's copy of the settings has
        // just been deleted, so there is nothing to copy or to move back.
        updater.UpdateContentForTarget(StoreId::STORE_HUAWEI);
        ADD_FAILURE() << "no error for the missing settings";
    } catch (const UpdateError& e) {
        EXPECT_EQ(std::string(e.what()), "You miss 'settings.json' it necceserily!");
    }
    // The required-file check also comes before the clearing, so the marker is still there.
    EXPECT_TRUE(Has("content/resources/Store/x.meta"));
}

TEST_F(StoreContentUpdaterTest, ARuleFileOnlyTheDestinationHoldsIsMovedBackAndAMissingOptionalOneWarns) {
    // Gives the Google Play folder a file but no settings.json, so the only copy of the settings
    // is the one in the destination.
    project.Write("content/stores/STORE_GOOGLEPLAY/services.txt", "s");
    project.Write("content/resources/Store/settings.json", "hand-made");
    updater.UpdateContentForTarget(StoreId::STORE_GOOGLEPLAY);
    // With no store owning the file, the updater takes it as belonging to the chosen store. It
    // moves the file into that store's folder first, and the normal copy then brings it back, so
    // both places end with the same text.
    EXPECT_EQ(Read(At("content/stores/STORE_GOOGLEPLAY/settings.json")), "hand-made");
    EXPECT_EQ(Read(At("content/resources/Store/settings.json")), "hand-made") << "and copied back by the update";
    // Asserted rather than expected, because the next line indexes the list and must not run on an
    // empty one. The same goes for the warnings.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], "file 'settings.json' was moved into 'STORE_GOOGLEPLAY' folder.");
    // A missing data-safety.json only warns and the update finishes, while a missing settings.json
    // stops it.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Are you miss 'data-safety.json'? Please put it into 'content/stores/STORE_GOOGLEPLAY'");
}

TEST_F(StoreContentUpdaterTest, AnExistingFileStopsTheCopyAndIsNotOverwritten) {
    project.Write("content/src/a.txt", "new");
    project.Write("content/src/b.txt", "new");
    project.Write("content/dst/b.txt", "old");
    try {
        // Only b.txt is in the way. The test leaves a.txt unchecked, so it makes no promise about
        // files copied before the error.
        updater.CopyDirectory("content/src", "content/dst", true);
        ADD_FAILURE() << "no error";
    } catch (const UpdateError& e) {
        EXPECT_EQ(std::string(e.what()), "Destination file already exists: content/dst/b.txt");
    }
    EXPECT_EQ(Read(At("content/dst/b.txt")), "old");
    // A source folder that doesn't exist is an error too, not an empty copy.
    EXPECT_THROW(updater.CopyDirectory("content/none", "content/dst", true), UpdateError);
}

TEST_F(StoreContentUpdaterTest, StrangePathsAreRefusedAndForeignPathsMadeProjectRelative) {
    // Each path breaks the rule in its own way: no subfolder, a different root, nothing at all,
    // climbing out through "..", and a leading slash. The message must repeat the path exactly as
    // it was given.
    for (const char* path : {"content", "stores/x", "", "content/../../etc", "/content/x"}) {
        try {
            updater.CreateDirectoryAndPath(path);
            ADD_FAILURE() << path;
        } catch (const UpdateError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Yu try to create dir with strange path '") + path +
                                                 "'! Must have one sub dir and begins from 'content'!");
        }
    }
    // A doubled slash is tolerated and counts as one.
    updater.CreateDirectoryAndPath("content//a/b");
    EXPECT_TRUE(fs::is_directory(At("content/a/b")));
    // Backslashes become slashes and all that stands before the content folder is cut, so an
    // absolute path from another machine becomes relative to the project.
    EXPECT_EQ(updater.ProtectPath("C:\\work\\game\\content\\stores\\a.json"), "content/stores/a.json");
    EXPECT_EQ(updater.ProtectPath(project.path() + "/content/x"), "content/x");
    auto names = AMultiTargetDirectoryUpdater::GetPlatformNames();
    EXPECT_EQ(names.front(), "STORE_GOOGLEPLAY");
    // DEFAULT is left out of the list because it is no real store.
    EXPECT_EQ(std::find(names.begin(), names.end(), "DEFAULT"), names.end());
}

// Runs the built updater through the shell and returns its exit status, or -1 if it didn't exit
// normally. Both output streams go to one file, which each run overwrites, so output holds the
// text of the last run only.
int RunTool(const std::string& args, std::string& output) {
    std::string file = testing::TempDir() + "/store-updater-out.txt";
    int status = std::system((std::string(CELLBREAK_STORE_UPDATER_EXE) + " " + args + " > " + file + " 2>&1").c_str());
    output = Read(file);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The exit statuses tell the results apart: 0 for a finished update, 1 for an update that a check
// stopped, 2 for a store name the tool doesn't know.
TEST_F(StoreContentUpdaterTest, TheCommandLineFillsTheFolderAndSaysWhyItStopped) {
    project.Write("content/stores/STORE_HUAWEI/settings.json", "huawei");
    std::string out;
    EXPECT_EQ(RunTool("--project " + project.path() + " STORE_HUAWEI", out), 0) << out;
    EXPECT_EQ(Read(At("content/resources/Store/settings.json")), "huawei");
    // A store can also be given by its number. This run depends on the one before it, which left
    // AppGallery's settings in the destination to be removed. It succeeds without a settings.json,
    // so that file isn't required for every store.
    EXPECT_EQ(RunTool("--project " + project.path() + " 5", out), 0) << out;
    EXPECT_FALSE(Has("content/resources/Store/settings.json")) << "a store without files keeps none of another's";
    // Google Play has no settings of its own: AppGallery's copy in the destination is not taken
    // for Google Play's, the update stops.
    EXPECT_EQ(RunTool("--project " + project.path() + " STORE_HUAWEI", out), 0) << out;
    EXPECT_EQ(RunTool("--project " + project.path() + " STORE_GOOGLEPLAY", out), 1);
    // The settings file has an owner, AppGallery, so it isn't moved back into Google Play's folder
    // as a hand-made one would be.
    EXPECT_FALSE(Has("content/stores/STORE_GOOGLEPLAY/settings.json"));
    EXPECT_NE(out.find("You miss 'settings.json' it necceserily!"), std::string::npos) << out;
    EXPECT_EQ(RunTool("--project " + project.path() + " STORE_NOWHERE", out), 2);
    EXPECT_NE(out.find("unknown store 'STORE_NOWHERE'"), std::string::npos) << out;
}

TEST(StoreContentBuildTest, TheBuildPacksTheSettingsOfItsStore) {
    std::string packed = Read(fs::path(CELLBREAK_CONTENT_DIR) / "resources/Store/settings.json");
    std::string source = Read(fs::path(CELLBREAK_TEST_DIR) / ".." / "content/stores" / CELLBREAK_STORE / "settings.json");
    // Read returns an empty string for a missing file, so without this check two missing files
    // would compare as equal and the test would pass.
    ASSERT_FALSE(source.empty());
    EXPECT_EQ(packed, source);
}

}  // namespace
}  // namespace tools_test
