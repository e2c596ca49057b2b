/*
 * Checks that the static PlayerPrefs calls act on the Store last given to SetCurrent, and what
 * they do when there is none. The fixture supplies an empty temporary folder for the database and
 * a LogCapture for counting messages. One test follows values through the current store, a Save
 * and a reopened Store. The other clears the current store, then expects defaults from reads and a
 * single error line for the dropped writes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("cellbreak-playerprefs-" + std::to_string(getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _log = std::make_shared<LogCapture>();
        Log::AddSink(_log);
    }
    void TearDown() override {
        // The current store is static state that outlives a test, so it is cleared here and the
        // next test starts with none.
        PlayerPrefs::SetCurrent(nullptr);
        Log::RemoveSink(_log);
        fs::remove_all(_dir);
    }
    std::string DbPath() const { return (_dir / "prefs.db").string(); }

    fs::path _dir;
    std::shared_ptr<LogCapture> _log;
};

TEST_F(PlayerPrefsTest, ForwardsToTheCurrentStore) {
    {
        Store store(DbPath());
        PlayerPrefs::SetCurrent(&store);
        EXPECT_EQ(PlayerPrefs::Current(), &store);
        PlayerPrefs::SetInt("Item3Picked", 1);
        PlayerPrefs::SetFloat("Volume", 0.35f);
        PlayerPrefs::SetString("Name", "Cell 7");
        PlayerPrefs::SetInt("Gone", 1);
        PlayerPrefs::DeleteKey("Gone");
        EXPECT_EQ(PlayerPrefs::GetInt("Item3Picked"), 1);
        EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.35f);
        EXPECT_EQ(PlayerPrefs::GetString("Name"), "Cell 7");
        EXPECT_FALSE(PlayerPrefs::HasKey("Gone"));
        EXPECT_TRUE(store.HasPendingChanges());
        PlayerPrefs::Save();
        EXPECT_FALSE(store.HasPendingChanges());
    }
    EXPECT_EQ(PlayerPrefs::Current(), nullptr) << "a destroyed store stops being current";

    Store reopened(DbPath());
    EXPECT_EQ(reopened.GetInt("Item3Picked"), 1);
    PlayerPrefs::SetCurrent(&reopened);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(reopened.HasKey("Item3Picked"));
    EXPECT_EQ(_log->Count("PlayerPrefs"), 0);
}

TEST_F(PlayerPrefsTest, WithoutAStoreReadsGiveDefaultsAndWritesLogOnce) {
    Store store(DbPath());
    // The second round shows that naming a store re-arms the message: the first round has already
    // logged its line, yet one more is expected.
    for (int round = 0; round < 2; ++round) {
        PlayerPrefs::SetCurrent(&store);
        PlayerPrefs::SetCurrent(nullptr);
        _log->Clear();

        EXPECT_EQ(PlayerPrefs::GetInt("a"), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("a", 4), 4);
        EXPECT_EQ(PlayerPrefs::GetFloat("a"), 0.0f);
        EXPECT_EQ(PlayerPrefs::GetString("a"), "");
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        PlayerPrefs::SetInt("a", 1);
        PlayerPrefs::SetFloat("b", 1.0f);
        PlayerPrefs::SetString("c", "x");
        PlayerPrefs::DeleteKey("a");
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();

        // Six writing calls leave one line. It names SetInt, the first of them, so the five reads
        // before it logged nothing.
        ASSERT_EQ(_log->Size(), 1u) << "round " << round;
        EXPECT_EQ(_log->Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(_log->Lines()[0].text,
                  "PlayerPrefs: no store is open; dropping writes (first: SetInt \"a\")");
    }
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasPendingChanges());
}

}  // namespace
}  // namespace engine
