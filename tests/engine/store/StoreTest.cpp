/*
 * Exercises Store against real SQLite files: typed reads, exact round trips, batching of changes
 * into commits, and recovery when the file is damaged, locked or cannot be written. Most of the
 * checks set values, call Flush, and then open a second Store on the same path to see what reached
 * the disk. The fixture gives a test its own folder and captures the log, since the number of
 * error lines is part of what is expected. SqlProbe counts SQLite activity, raw connections play
 * the part of another process, and ReadOnlyFolder takes write access away from a directory.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Reads in binary mode so that a database can be compared byte for byte or patched and written
// back. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL on a separate connection, the way another tool would see the database.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must be released with its own function; a null
    // pointer, left when the SQL succeeds, is accepted.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Whole seconds, the unit in which the stamp in a moved-aside file's name is compared.
long UnixNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

// Compares floats by representation: -0.0f equals 0.0f under ==, and NaN does not even equal
// itself, so a plain comparison would miss a lost sign and reject a preserved NaN.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Counts commits and executed statements on every SQLite connection opened while it lives.
class SqlProbe {
public:
    // SQLite runs a registered auto extension whenever a connection opens, so the probe has to
    // exist before the Store it watches. The cast is needed because the registration takes a
    // function without parameters, although SQLite calls it with three.
    SqlProbe() { sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(&Install)); }
    ~SqlProbe() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)(void)>(&Install)); }
    void Reset() { commits = statements = 0; }
    // Static because the captureless callbacks have no object to reach. The counts are therefore
    // shared by all probes and connections and carry over from one probe to the next until Reset.
    static inline std::atomic<int> commits = 0;
    static inline std::atomic<int> statements = 0;

private:
    static int Install(sqlite3* db, const char**, const sqlite3_api_routines*) {
        // Returning 0 lets the commit go ahead; any other value would turn it into a rollback and
        // change the behaviour being measured.
        sqlite3_commit_hook(
            db,
            [](void*) {
                ++commits;
                return 0;
            },
            nullptr);
        // The statement event fires as a prepared statement starts running, so an explicit BEGIN
        // or COMMIT counts too. A zero count means that no SQL ran at all.
        sqlite3_trace_v2(
            db, SQLITE_TRACE_STMT,
            [](unsigned, void*, void*, void*) {
                ++statements;
                return 0;
            },
            nullptr);
        return SQLITE_OK;
    }
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep tests run in parallel from sharing a folder.
        // Removing it first clears what a crashed run with the same id may have left.
        _dir = fs::temp_directory_path() /
               ("cellbreak-store-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _log = std::make_shared<LogCapture>();
        Log::AddSink(_log);
    }
    void TearDown() override {
        Log::RemoveSink(_log);
        fs::remove_all(_dir);
    }

    std::string DbPath() const { return (_dir / "prefs.db").string(); }
    // Counts by level, so lines of other levels do not disturb the tests that expect an exact
    // number of errors.
    int ErrorLines() const {
        int n = 0;
        for (const auto& line : _log->Lines()) n += line.level == LogLevel::Error;
        return n;
    }
    // Looks only at the direct entries of the folder, where a rejected database is expected to be
    // put under a name containing ".broken-".
    std::vector<fs::path> BrokenFiles(const fs::path& dir) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().find(".broken-") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path _dir;
    std::shared_ptr<LogCapture> _log;
};

// Types are never converted: the int 7 read as a float gives 0.0f, and the string "7" read as an
// int gives 0. HasKey still reports true for such a key, so it tells presence and not type.
TEST_F(StoreTest, ReadsGiveTheDefaultForAbsentKeysAndMismatchedTypes) {
    auto store = std::make_unique<Store>(DbPath());
    store->SetInt("i", 7);
    store->SetFloat("f", 0.35f);
    store->SetFloat("whole", 2.0f);
    store->SetString("s", "7");
    store->Flush();
    struct Case {
        const char* key;
        bool has;
        int asInt;
        float asFloat;
        std::string asString;
    };
    const Case cases[] = {
        {"missing", false, 0, 0.0f, ""},  // absent
        {"i", true, 7, 0.0f, ""},         // int
        {"f", true, 0, 0.35f, ""},        // float
        {"whole", true, 0, 2.0f, ""},     // a whole float stays a float
        {"s", true, 0, 0.0f, "7"},        // a numeric string stays a string
    };
    // Once as written, once as loaded from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as written" : "reopened");
        if (pass == 1) {
            // The old store is destroyed before the new one is made; a single make_unique
            // assignment would open the second while the first was still open.
            store.reset();
            store = std::make_unique<Store>(DbPath());
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(store->HasKey(c.key), c.has);
            EXPECT_EQ(store->GetInt(c.key), c.asInt);
            EXPECT_EQ(Bits(store->GetFloat(c.key)), Bits(c.asFloat));
            EXPECT_EQ(store->GetString(c.key), c.asString);
        }
    }
    // A mismatched type gives the caller's default, like an absent key.
    EXPECT_EQ(store->GetInt("f", 42), 42);
    EXPECT_EQ(store->GetFloat("i", -1.5f), -1.5f);
    EXPECT_EQ(store->GetString("i", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("missing", 9), 9);
    EXPECT_EQ(store->GetInt("i", 42), 7);
}

// Covers values that a detour through text or a careless bind would damage: the extremes of float
// and int, the smallest denormal, negative zero, infinity, NaN, quotes and SQL in keys, and bytes
// after a NUL.
TEST_F(StoreTest, ValuesAndAwkwardKeysRoundTripExactly) {
    const std::string injection = "a'); DROP TABLE prefs;--";
    const std::vector<std::pair<std::string, float>> floats = {
        {"f.035", 0.35f},
        {"f.third", 1.0f / 3.0f},
        {"f.negzero", -0.0f},
        {"f.denorm", std::numeric_limits<float>::denorm_min()},
        {"f.max", std::numeric_limits<float>::max()},
        {"f.lowest", std::numeric_limits<float>::lowest()},
        {"f.inf", std::numeric_limits<float>::infinity()},
        {"f.nan", std::numeric_limits<float>::quiet_NaN()},
    };
    const std::vector<std::pair<std::string, int>> ints = {
        {"i.min", std::numeric_limits<int>::min()},
        {"i.max", std::numeric_limits<int>::max()},
        {"i.zero", 0},
    };
    // The s suffix on the NUL entries builds a std::string from the full literal length; a plain
    // literal would end at the first NUL and the case would test nothing.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {injection, injection},
        {"\"double\" 'single' `back` ;", "it's \"quoted\""},
        {"", "empty key"},
        {"s.empty", ""},
        {"nul\0inside"s, "value\0with nul"s},
        {"s.utf8", "Zelle 7 \xC3\xBC \xE2\x9C\x93"},
        {"s.long", std::string(100000, 'x')},
    };
    {
        Store store(DbPath());
        for (const auto& [key, value] : floats) store.SetFloat(key, value);
        for (const auto& [key, value] : ints) store.SetInt(key, value);
        for (const auto& [key, value] : strings) store.SetString(key, value);
        store.Flush();
    }
    Store store(DbPath());
    // Rows refused while loading would show up as an error line, so this is checked before the
    // values themselves.
    EXPECT_EQ(ErrorLines(), 0);
    for (const auto& [key, value] : floats) {
        EXPECT_EQ(Bits(store.GetFloat(key)), Bits(value)) << key;
    }
    for (const auto& [key, value] : ints) EXPECT_EQ(store.GetInt(key), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString(key), value) << key;
    EXPECT_FALSE(store.HasKey("nul")) << "a key is not cut at an embedded NUL";
}

// A child process flushes some values, sets one more without flushing, and is killed. The parent
// then opens the file and must find the flushed values and not the last one.
TEST_F(StoreTest, FlushedChangeSurvivesKillOfTheProcess) {
    {
        // This store is closed before the fork, because an open SQLite connection must not be
        // carried into a child process.
        Store store(DbPath());
        store.SetInt("Coins", 1);
        store.Flush();
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // Never destroyed: the process dies holding the open database.
        auto* store = new Store(DbPath());
        store->SetInt("Coins", 2);
        store->SetFloat("Volume", 0.35f);
        store->Flush();
        store->SetInt("Unflushed", 1);
        char ready = 'r';
        // The byte is sent after the flush and the unflushed write, so once the parent has read it
        // both steps are done and the kill cannot come too early.
        if (write(pipeFds[1], &ready, 1) != 1) _exit(1);
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that exits early makes the read
    // below return 0 and fail the test, where otherwise it would block forever.
    close(pipeFds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
    close(pipeFds[0]);
    // SIGKILL cannot be caught, so no destructor or exit handler in the child gets a chance to
    // write the pending value.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Confirms that the child died from the signal; an exit of its own would not prove what the
    // test is about.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    Store store(DbPath());
    EXPECT_EQ(store.GetInt("Coins"), 2);
    EXPECT_EQ(Bits(store.GetFloat("Volume")), Bits(0.35f));
    EXPECT_FALSE(store.HasKey("Unflushed"));
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(StoreTest, WritesThatChangeNothingDoNotTouchTheDatabase) {
    SqlProbe probe;
    Store store(DbPath());
    store.SetInt("i", 5);
    store.SetFloat("f", 0.0f);
    store.SetString("s", "x");
    store.Flush();
    // Drops the counts from opening the database and from the first flush, which is a real write.
    probe.Reset();

    store.SetInt("i", 5);
    store.SetFloat("f", 0.0f);
    store.SetString("s", "x");
    store.DeleteKey("absent");
    store.SetInt("i", 6);  // changed and changed back within the frame
    store.SetInt("i", 5);
    store.SetString("temp", "y");  // added and removed within the frame
    store.DeleteKey("temp");
    EXPECT_FALSE(store.HasPendingChanges());
    store.Flush();
    EXPECT_EQ(probe.statements, 0);
    EXPECT_EQ(probe.commits, 0);

    // Same number, other type or other bits: real changes.
    store.SetFloat("i", 5.0f);
    EXPECT_TRUE(store.HasPendingChanges());
    store.Flush();
    // 0.0f and -0.0f are equal under == and differ only in the sign bit, so this is pending only
    // if the bits are compared.
    store.SetFloat("f", -0.0f);
    EXPECT_TRUE(store.HasPendingChanges());
    store.Flush();
    // One commit for each of the two flushes since the reset; the earlier flush with nothing
    // pending added none.
    EXPECT_EQ(probe.commits, 2);

    Store empty((_dir / "empty.db").string());
    // Clearing a store that holds nothing is no change either.
    empty.DeleteAll();
    EXPECT_FALSE(empty.HasPendingChanges());
}

// DeleteAll and the writes after it must land together: with separate commits, a crash between
// them could leave the file emptied but without the new values.
TEST_F(StoreTest, DeleteAllCommitsWithLaterWritesInOneTransaction) {
    SqlProbe probe;
    {
        Store store(DbPath());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "three");
        store.Flush();
        probe.Reset();

        store.SetInt("b", 7);  // pending when DeleteAll comes
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        // The file still holds b = 2 here, but the clear in the same transaction removes that row.
        // Comparing with the old committed value alone would skip the write and lose b.
        store.SetInt("b", 2);  // back to its committed value, yet it must be written again
        store.SetString("d", "four");
        store.SetInt("e", 5);
        store.DeleteKey("e");
        store.Flush();
        // The single commit carries the clear plus b and d; e was added and removed again after
        // the clear, so it must not appear in the file.
        EXPECT_EQ(probe.commits, 1);
        EXPECT_FALSE(store.HasPendingChanges());
    }
    Store store(DbPath());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
    EXPECT_FALSE(store.HasKey("e"));
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_EQ(store.GetString("d"), "four");

    // Here DeleteAll is the only pending change, which shows that it reaches the file without a
    // later write to carry it.
    store.DeleteAll();
    store.Flush();
    Store reopened(DbPath());
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_FALSE(reopened.HasKey("d"));
}

// Another connection holds the write lock while a clear and a write are flushed. The changes must
// stay pending and readable in memory, the file must keep its old rows, and a flush after the lock
// is gone must succeed.
TEST_F(StoreTest, FailedCommitKeepsChangesAndLogsOnce) {
    {
        Store store(DbPath());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.Flush();
    }
    Store store(DbPath());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write
    // and block nobody.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.DeleteAll();
    store.SetInt("b", 20);
    store.Flush();
    // A second failure with the same cause must not add a second error line.
    store.Flush();
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_EQ(_log->Count("Store: cannot save " + DbPath()), 1);
    EXPECT_EQ(store.GetInt("b"), 20);

    // Nothing of the failed transaction reached the file.
    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    {
        // Both old rows must be there: a missing a would mean that the clear was committed without
        // the write of b.
        Store peek((_dir / "prefs.db").string());
        EXPECT_EQ(peek.GetInt("a"), 1);
        EXPECT_EQ(peek.GetInt("b"), 2);
    }

    // The retry needs no new writes: the clear and b = 20 are still pending from the failed
    // attempts, and success adds no error line.
    store.Flush();
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(ErrorLines(), 1);
    Store reopened(DbPath());
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_EQ(reopened.GetInt("b"), 20);
}

// Each case builds a file and says whether Store must reject it. A rejected file is renamed with a
// time stamp and kept unchanged; an empty file, or a database that merely lacks the prefs table,
// is used where it is. Either way the store must save and reload a new value.
TEST_F(StoreTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool movedAside;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& p) { WriteFile(p, std::string(8192, '\x5a') + "not a database"); },
         true},
        {"corrupt table page",
         [](const fs::path& p) {
             {
                 // There is no Flush here, so the block has to end before the file is read:
                 // destroying the store is what puts the rows into the main file. The size check
                 // below would fail otherwise.
                 Store store(p.string());
                 for (int i = 0; i < 400; ++i) {
                     store.SetString("Item" + std::to_string(i), std::string(40, 'v'));
                 }
             }
             std::string bytes = ReadFile(p);
             ASSERT_GT(bytes.size(), 4u * 4096);
             // Overwrites bytes 8192 to 16383 and leaves the start of the file alone, so the
             // SQLite header still looks valid and the damage lies further in. The check above
             // guarantees that the range exists.
             std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 4 * 4096, '\xff');
             WriteFile(p, bytes);
         },
         true},
        {"foreign prefs table",
         [](const fs::path& p) {
             RunSql(
                 p,
                 "CREATE TABLE prefs(name TEXT, amount INTEGER); INSERT INTO prefs VALUES('x', 1)");
         },
         true},
        {"prefs table without a unique key",
         [](const fs::path& p) {
             RunSql(p,
                    "CREATE TABLE prefs(key TEXT, type TEXT, value); INSERT INTO prefs VALUES('k', "
                    "'int', 1)");
         },
         true},
        {"empty file", [](const fs::path& p) { WriteFile(p, ""); }, false},
        {"database without a prefs table",
         [](const fs::path& p) { RunSql(p, "CREATE TABLE other(x); INSERT INTO other VALUES(1)"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder per case keeps the search for broken files from finding those of an earlier
        // case.
        fs::path dir = _dir / c.name;
        fs::create_directories(dir);
        fs::path path = dir / "prefs.db";
        c.make(path);
        // Taken before a Store touches the file, so the moved file can be compared with exactly
        // what was there.
        std::string original = ReadFile(path);
        _log->Clear();
        // Read before opening and again after closing, so the stamp in the file name must fall
        // between the two, ends included.
        long before = UnixNow();
        {
            Store store(path.string());
            // Moving the file aside must leave a store backed by a new file, not one that merely
            // works in memory.
            EXPECT_FALSE(store.IsInMemoryOnly());
            EXPECT_FALSE(store.HasKey("Item1"));
            EXPECT_FALSE(store.HasKey("k"));
            store.SetInt("after", 3);
            store.Flush();
        }
        long after = UnixNow();
        std::vector<fs::path> broken = BrokenFiles(dir);
        if (!c.movedAside) {
            EXPECT_TRUE(broken.empty());
            EXPECT_EQ(ErrorLines(), 0);
        } else {
            ASSERT_EQ(broken.size(), 1u);
            std::string name = broken[0].filename().string();
            ASSERT_EQ(name.rfind("prefs.db.broken-", 0), 0u) << name;
            long stamp = std::stol(name.substr(std::string("prefs.db.broken-").size()));
            EXPECT_TRUE(stamp >= before && stamp <= after) << name;
            EXPECT_TRUE(ReadFile(broken[0]) == original) << "the broken file is kept as it was";
            EXPECT_EQ(ErrorLines(), 1);
            ASSERT_EQ(_log->Lines().size(), 1u);
            const std::string line = _log->Lines()[0].text;
            EXPECT_NE(line.find("Store: " + path.string() + " is not a readable database ("),
                      std::string::npos)
                << line;
            EXPECT_NE(line.find("moved aside to " + broken[0].string() +
                                ", starting with an empty store"),
                      std::string::npos)
                << line;
        }
        _log->Clear();
        // Opening again must log nothing: the replacement is a valid database and is not moved
        // aside in its turn.
        Store reopened(path.string());
        EXPECT_EQ(reopened.GetInt("after"), 3);
        EXPECT_EQ(ErrorLines(), 0);
    }
}

TEST_F(StoreTest, RowsThatCannotBeReadAreSkippedWithOneLine) {
    // One good row and four bad ones: bool is not a known type, 'x' is not a number, 4294967296 is
    // 2 to the 32nd and does not fit an int, and 1e300 is beyond the largest float, about 3.4e38.
    // The table itself is acceptable, so the rows are skipped and the file stays in place.
    RunSql(DbPath(),
           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB) "
           "WITHOUT ROWID;"
           "INSERT INTO prefs VALUES('good', 'int', 1), ('kind', 'bool', 1), "
           "('text', 'int', 'x'), ('wide', 'int', 4294967296), ('huge', 'float', 1e300)");
    Store store(DbPath());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(_log->Contains("Store: " + DbPath() + ": ignored 4 unreadable rows"));
    // The bad rows must not cost the good one; the whole file is not rejected for them.
    EXPECT_EQ(store.GetInt("good"), 1);
    for (const char* key : {"kind", "text", "wide", "huge"}) EXPECT_FALSE(store.HasKey(key)) << key;
    // A skipped key can be written again.
    store.SetInt("wide", 2);
    store.Flush();
    Store reopened(DbPath());
    EXPECT_EQ(reopened.GetInt("wide"), 2);
}

TEST_F(StoreTest, UnwritableLocationRunsInMemoryOnly) {
    WriteFile(_dir / "plain-file", "x");
    // The parent of this path is a regular file, so the database cannot be created there, not even
    // by root, who would get past mere permissions.
    std::string path = (_dir / "plain-file" / "prefs.db").string();
    Store store(path);
    EXPECT_TRUE(store.IsInMemoryOnly());
    EXPECT_EQ(store.path(), path);
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(_log->Contains("Store: cannot open " + path));
    store.SetInt("a", 1);
    store.DeleteAll();
    store.SetString("b", "kept in memory");
    store.Flush();
    // In memory-only mode a flush has nowhere to write, yet nothing stays pending. A caller cannot
    // take this as proof of a save; IsInMemoryOnly tells the difference.
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("b"), "kept in memory");
    EXPECT_EQ(ErrorLines(), 1);
}

TEST_F(StoreTest, FlushDoesNotWaitForAnotherProcessesWriteLock) {
    Store store(DbPath());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DbPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other writer lets go a little later; a flush that waited would see it and commit.
    std::thread holder([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });

    store.SetInt("a", 1);
    store.Flush();
    // Sampled before the join: once the holder has finished the lock is free, and the question is
    // what the flush did while it was held.
    bool pendingAfterTheFrame = store.HasPendingChanges();
    // The thread still uses the connection, so it must end before the connection is closed.
    holder.join();
    sqlite3_close(other);
    EXPECT_TRUE(pendingAfterTheFrame) << "the frame's flush waited for the lock";
    EXPECT_EQ(store.GetInt("a"), 1) << "the value is kept in memory meanwhile";

    store.Flush();  // the next frame's try
    EXPECT_FALSE(store.HasPendingChanges());
    Store reopened(DbPath());
    EXPECT_EQ(reopened.GetInt("a"), 1);
}

// Makes a folder unwritable even for root (the immutable flag) for the life of the object.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& dir) : _dir(dir) {
        // Removing the write permission is enough for an ordinary user. Root ignores it, so the
        // folder is then probed, and chattr is tried only if a file can still be created.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        if (Writable() &&
            std::system(("chattr +i '" + dir.string() + "' 2>/dev/null").c_str()) == 0)
            _immutable = true;
    }
    // The immutable flag has to go first because it also blocks changing permissions. Without both
    // steps the fixture could not delete the folder.
    ~ReadOnlyFolder() {
        if (_immutable) std::system(("chattr -i '" + _dir.string() + "'").c_str());
        fs::permissions(_dir, fs::perms::owner_all);
    }
    // Tries to create a file instead of reading the mode bits, which say nothing about what root
    // may do. The probe is removed again, so the folder's contents stay the same.
    bool Writable() const {
        fs::path probe = _dir / "probe";
        std::FILE* f = std::fopen(probe.c_str(), "w");
        if (!f) return false;
        std::fclose(f);
        fs::remove(probe);
        return true;
    }

private:
    fs::path _dir;
    bool _immutable = false;
};

// Recreates the files of a process that died with its last commit still in the write-ahead log,
// then makes the folder read-only. Store must read level 4 from that log, not the older 3, while
// being unable to write beside the database.
TEST_F(StoreTest, ReadOnlyFolderKeepsTheSaveReadableAndSaysOnceThatNothingIsSaved) {
    fs::path folder = _dir / "data";
    fs::create_directories(folder);
    std::string path = (folder / "prefs.db").string();
    {
        Store store(path);
        store.SetString("saveScene", "Chapter1");
        store.SetInt("level", 3);
        store.Flush();
        // Killed before closing: the last values are still only in the journal.
        store.SetInt("level", 4);
        store.Flush();
        // Both files are copied while the store is open, because closing the last connection
        // normally merges the log into the database and deletes it.
        fs::copy_file(path, _dir / "snapshot.db");
        fs::copy_file(path + "-wal", _dir / "snapshot.db-wal");
    }
    // The leftovers of the clean close are removed before the snapshot is put back, so the old
    // database is not paired with a log or index from a later state. Removing a file that is
    // already gone is not an error.
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    fs::copy_file(_dir / "snapshot.db", path, fs::copy_options::overwrite_existing);
    fs::copy_file(_dir / "snapshot.db-wal", path + "-wal");
    // Declared before the store below, so it is destroyed after it: the folder stays read-only
    // while that store closes and is writable again for TearDown.
    ReadOnlyFolder readOnly(folder);
    if (readOnly.Writable()) GTEST_SKIP() << "this machine cannot make a folder read-only";

    _log->Clear();
    Store store(path);
    EXPECT_EQ(store.GetString("saveScene"), "Chapter1");
    EXPECT_EQ(store.GetInt("level"), 4);
    // Memory-only here does not mean empty: the saved values were loaded, and only later changes
    // have nowhere to go.
    EXPECT_TRUE(store.IsInMemoryOnly());
    store.SetInt("level", 5);
    store.Flush();
    store.Flush();
    EXPECT_EQ(store.GetInt("level"), 5);
    // Opening and two flushes together give one error line, and level 5 stays readable in memory.
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_EQ(_log->Count("progress will not be saved"), 1);
}

}  // namespace
}  // namespace engine
