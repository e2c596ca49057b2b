#include "engine/store/Store.h"

#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace engine {
namespace {

// One row per key. The value column has no type affinity (BLOB), so SQLite keeps every value
// in the storage class it was bound with: text stays text, and a float with no fractional part
// is not rewritten as an integer.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value BLOB) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, type, value FROM prefs";
// Preparing the upsert also checks that key is the table's unique key.
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

constexpr std::string_view kTypeInt = "int";
constexpr std::string_view kTypeFloat = "float";
constexpr std::string_view kTypeString = "string";

// Opening may wait this long for another connection; a frame's flush never waits (another
// process holding the write lock must not slow the game down), and the last flush before the
// store closes waits up to kCloseBusyTimeoutMs so the final changes are not lost.
constexpr int kOpenBusyTimeoutMs = 100;
constexpr int kCloseBusyTimeoutMs = 1000;

// Result codes that mean the file's contents are unusable (as opposed to locked, unreachable or
// out of space, where the file must be left alone).
bool IsBrokenFileCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt, column));
    int size = sqlite3_column_bytes(stmt, column);
    return text ? std::string_view(text, static_cast<size_t>(size)) : std::string_view();
}

int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Floats compare bit for bit: -0.0f differs from 0.0f and a NaN equals the same NaN.
bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

bool SameState(const std::optional<std::variant<int, float, std::string>>& a,
               const std::optional<std::variant<int, float, std::string>>& b) {
    if (!a || !b) return !a && !b;
    return SameValue(*a, *b);
}

}  // namespace

Store::Store(std::string path) : _path(std::move(path)) {
    std::optional<OpenError> error = Open();
    if (!error) {
        sqlite3_busy_timeout(_db, 0);
        Log::Info("Store: opened " + _path + " (" + std::to_string(_values.size()) + " keys)");
        return;
    }
    if (!error->fileIsBroken && LoadReadOnlyCopy()) {
        Log::Error("Store: " + _path + " cannot be written (" + error->message + "); the saved " +
                   std::to_string(_values.size()) +
                   " keys are read, but progress will not be saved");
        return;
    }
    if (!error->fileIsBroken) {
        Log::Error("Store: cannot open " + _path + " (" + error->message +
                   "); running in memory only, changes will not be saved");
        return;
    }
    std::string movedTo;
    std::string moveError;
    if (!MoveAside(movedTo, moveError)) {
        Log::Error("Store: " + _path + " is not a readable database (" + error->message +
                   ") and cannot be moved aside (" + moveError +
                   "); running in memory only, changes will not be saved");
        return;
    }
    std::optional<OpenError> freshError = Open();
    if (freshError) {
        Log::Error("Store: " + _path + " is not a readable database (" + error->message +
                   "); moved aside to " + movedTo + ", but a fresh database cannot be created (" +
                   freshError->message + "); running in memory only, changes will not be saved");
        return;
    }
    sqlite3_busy_timeout(_db, 0);
    Log::Error("Store: " + _path + " is not a readable database (" + error->message +
               "); moved aside to " + movedTo + ", starting with an empty store");
}

bool Store::LoadReadOnlyCopy() {
    // A WAL database cannot be opened where its shared-memory file cannot be made (a read-only
    // folder), so the file and its journal are read from a private copy instead.
    namespace fs = std::filesystem;
    std::error_code ec;
    if (_path == ":memory:" || !fs::is_regular_file(_path, ec)) return false;
    fs::path copy = fs::temp_directory_path(ec) /
                    ("cellbreak-store-" +
                     std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (ec || !fs::create_directories(copy, ec)) return false;
    bool copied = fs::copy_file(_path, copy / "prefs.db", ec);
    if (copied && fs::exists(_path + "-wal", ec))
        copied = fs::copy_file(_path + "-wal", copy / "prefs.db-wal", ec);
    bool loaded = false;
    if (copied) {
        std::string original = std::move(_path);
        _path = (copy / "prefs.db").string();
        loaded = !Open();
        _path = std::move(original);
        Close();  // values stay in memory; nothing is written anywhere
        if (!loaded) _values.clear();
    }
    fs::remove_all(copy, ec);
    return loaded;
}

Store::~Store() {
    if (_db) sqlite3_busy_timeout(_db, kCloseBusyTimeoutMs);
    Flush();
    if (PlayerPrefs::Current() == this) PlayerPrefs::SetCurrent(nullptr);
    Close();
}

std::optional<Store::OpenError> Store::Open() {
    int rc =
        sqlite3_open_v2(_path.c_str(), &_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Stops at the first failing step; the file counts as broken only for content errors.
    auto fail = [this](int code, bool brokenIfContentError, std::string_view what) {
        std::string message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
        if (!what.empty()) message = std::string(what) + ": " + message;
        bool broken = brokenIfContentError || IsBrokenFileCode(code);
        Close();
        return std::optional<OpenError>(OpenError{broken, std::move(message)});
    };
    if (rc != SQLITE_OK) return fail(rc, false, "");
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kOpenBusyTimeoutMs);

    // The layout is checked before anything is written, so a file that gets moved aside is
    // kept byte for byte.
    constexpr std::string_view kLayout = "table prefs has an unexpected layout";
    bool hasTable = false;
    {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(
            _db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &stmt,
            nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(stmt);
            hasTable = rc == SQLITE_ROW;
            if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_OK) return fail(rc, false, "");
    }
    if (hasTable) {
        // A prefs table with other columns or without a unique key cannot be used: the
        // statements do not compile against it.
        for (const char* sql : {kSelectAll, kUpsert, kDelete}) {
            sqlite3_stmt* stmt = nullptr;
            rc = sqlite3_prepare_v2(_db, sql, -1, &stmt, nullptr);
            sqlite3_finalize(stmt);
            if (rc != SQLITE_OK) return fail(rc, (rc & 0xff) == SQLITE_ERROR, kLayout);
        }
    }

    // WAL with synchronous=NORMAL: a committed transaction survives the process being killed
    // (the OS holds the written pages); only a power cut can lose the last commits.
    if ((rc = Exec(_db, "PRAGMA journal_mode=WAL")) != SQLITE_OK) return fail(rc, false, "");
    if ((rc = Exec(_db, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc, false, "");
    if ((rc = Exec(_db, kCreateTable)) != SQLITE_OK) return fail(rc, false, "");
    for (auto [sql, stmt] : {std::pair{kUpsert, &_upsert}, std::pair{kDelete, &_delete},
                             std::pair{kDeleteAll, &_deleteAll}}) {
        rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) return fail(rc, false, "");
    }
    return Load();
}

std::optional<Store::OpenError> Store::Load() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(_db, kSelectAll, -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        OpenError error{IsBrokenFileCode(rc), sqlite3_errmsg(_db)};
        Close();
        return error;
    }
    int skipped = 0;
    std::string firstSkipped;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // Storage classes first: reading a column as text may convert it.
        bool hasKey = sqlite3_column_type(select, 0) != SQLITE_NULL;
        int storage = sqlite3_column_type(select, 2);
        std::string_view key = ColumnText(select, 0);
        std::string_view type = ColumnText(select, 1);
        std::optional<Value> value;
        if (type == kTypeInt && storage == SQLITE_INTEGER) {
            sqlite3_int64 i = sqlite3_column_int64(select, 2);
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
                value = static_cast<int>(i);
            }
        } else if (type == kTypeFloat && storage == SQLITE_NULL) {
            value = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
        } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
            double d = sqlite3_column_double(select, 2);
            if (!std::isfinite(d) || std::fabs(d) <= std::numeric_limits<float>::max()) {
                value = static_cast<float>(d);
            }
        } else if (type == kTypeString && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            value = std::string(ColumnText(select, 2));
        }
        if (value && hasKey) {
            _values.insert_or_assign(MakeKey(key), std::move(*value));
        } else if (skipped++ == 0) {
            firstSkipped = std::string(key);
        }
    }
    if (rc != SQLITE_DONE) {
        OpenError error{IsBrokenFileCode(rc), sqlite3_errmsg(_db)};
        sqlite3_finalize(select);
        Close();
        _values.clear();
        return error;
    }
    sqlite3_finalize(select);
    if (skipped > 0) {
        Log::Error("Store: " + _path + ": ignored " + std::to_string(skipped) +
                   " unreadable rows (first key \"" + firstSkipped + "\")");
    }
    return std::nullopt;
}

void Store::Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_finalize(_deleteAll);
    _upsert = _delete = _deleteAll = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

bool Store::MoveAside(std::string& movedTo, std::string& error) const {
    namespace fs = std::filesystem;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::string base =
        _path + ".broken-" +
        std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::error_code ec;
    movedTo = base;
    for (int n = 2; fs::exists(movedTo, ec) || fs::exists(movedTo + "-wal", ec); ++n) {
        movedTo = base + "-" + std::to_string(n);
    }
    fs::rename(_path, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The journal files belong to the broken file: replaying them into a fresh database would
    // corrupt it, so they move along (best effort).
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (fs::exists(_path + suffix, ec)) {
            fs::rename(_path + suffix, movedTo + suffix, ec);
            if (ec) fs::remove(_path + suffix, ec);
        }
    }
    return true;
}

const Store::Value* Store::Find(std::string_view key) const {
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

int Store::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    const int* i = value ? std::get_if<int>(value) : nullptr;
    return i ? *i : defaultValue;
}

float Store::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    const float* f = value ? std::get_if<float>(value) : nullptr;
    return f ? *f : defaultValue;
}

std::string Store::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    const std::string* s = value ? std::get_if<std::string>(value) : nullptr;
    return s ? *s : std::string(defaultValue);
}

bool Store::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void Store::SetInt(std::string_view key, int value) {
    Write(key, value);
}
void Store::SetFloat(std::string_view key, float value) {
    Write(key, value);
}
void Store::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void Store::Write(std::string_view key, Value value) {
    auto it = _values.find(key);
    if (it != _values.end() && SameValue(it->second, value)) return;
    Track(key, it == _values.end() ? nullptr : &it->second, value);
    if (it != _values.end()) {
        it->second = std::move(value);
    } else {
        _values.emplace(MakeKey(key), std::move(value));
    }
}

void Store::DeleteKey(std::string_view key) {
    auto it = _values.find(key);
    if (it == _values.end()) return;
    Track(key, &it->second, std::nullopt);
    _values.erase(it);
}

void Store::DeleteAll() {
    // Nothing in memory and nothing pending means the database is empty too (or will be).
    if (_values.empty() && _pending.empty()) return;
    _values.clear();
    _pending.clear();
    _deleteAllPending = _db != nullptr;
}

// Records that key goes from current (its in-memory value, null when absent) to target. A key
// that comes back to its committed state is no longer pending.
void Store::Track(std::string_view key, const Value* current, std::optional<Value> target) {
    if (!_db) return;
    auto it = _pending.find(key);
    if (it == _pending.end()) {
        std::optional<Value> committed;
        if (current) committed = *current;
        it = _pending.emplace(MakeKey(key), PendingChange{std::move(committed), {}}).first;
    }
    it->second.target = std::move(target);
    if (SameState(it->second.committed, it->second.target)) _pending.erase(it);
}

bool Store::HasPendingChanges() const {
    return _deleteAllPending || !_pending.empty();
}

void Store::Flush() {
    if (!_db || !HasPendingChanges()) return;
    std::string error;
    if (Commit(error)) {
        _pending.clear();
        _deleteAllPending = false;
        if (_failedFlushes > 0) {
            Log::Info("Store: saved " + _path + " again after " + std::to_string(_failedFlushes) +
                      " failed flushes");
        }
        _failedFlushes = 0;
        _lastFlushError.clear();
        return;
    }
    // One line per distinct failure: a full disk or another process holding the write lock
    // must not log every frame.
    ++_failedFlushes;
    if (error != _lastFlushError) {
        Log::Error("Store: cannot save " + _path + " (" + error +
                   "); keeping the changes for the next flush");
        _lastFlushError = error;
    }
}

bool Store::Commit(std::string& error) {
    // Any failure rolls the whole transaction back; the caller keeps the pending changes.
    auto failed = [this, &error]() {
        error = sqlite3_errmsg(_db);
        if (!sqlite3_get_autocommit(_db)) Exec(_db, "ROLLBACK");
        return false;
    };
    auto step = [this, &error](sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(_db);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc == SQLITE_DONE) return true;
        if (!sqlite3_get_autocommit(_db)) Exec(_db, "ROLLBACK");
        return false;
    };

    if (Exec(_db, "BEGIN IMMEDIATE") != SQLITE_OK) return failed();
    if (_deleteAllPending && !step(_deleteAll)) return false;
    for (const auto& [key, change] : _pending) {
        if (!change.target) {
            BindText(_delete, 1, key.text);
            if (!step(_delete)) return false;
            continue;
        }
        BindText(_upsert, 1, key.text);
        const Value& value = *change.target;
        if (const int* i = std::get_if<int>(&value)) {
            BindText(_upsert, 2, kTypeInt);
            sqlite3_bind_int64(_upsert, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            BindText(_upsert, 2, kTypeFloat);
            // float -> double is exact, so the float comes back bit for bit (NaN becomes NULL).
            sqlite3_bind_double(_upsert, 3, static_cast<double>(*f));
        } else {
            BindText(_upsert, 2, kTypeString);
            BindText(_upsert, 3, std::get<std::string>(value));
        }
        if (!step(_upsert)) return false;
    }
    if (Exec(_db, "COMMIT") != SQLITE_OK) return failed();
    return true;
}

}  // namespace engine
