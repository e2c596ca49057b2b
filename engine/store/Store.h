#pragma once
// Persistent key-value store (the data behind PlayerPrefs), kept in one SQLite database.
//
// Every row is loaded into memory when the store opens; reads never touch the database. Writes
// change the in-memory table at once and are buffered until Flush(), which commits all of them
// in one transaction (the engine flushes at the end of every frame that changed something, at
// quit and on focus loss). A write that leaves a key as it was is dropped. Values are typed
// (int, float, string); reading a key as another type gives the default.
//
// Broken database files (not a database, corrupt, foreign schema) are renamed aside to
// "<path>.broken-<unix time>" and a fresh store is started; when no file can be written at all,
// the store keeps working in memory only. A database that can be read but not written (a
// read-only data folder) is read from a private copy and the store then works in memory only,
// so the saved state stays visible. Each case logs one error line.
//
// A flush never waits for another connection's write lock: it keeps the changes and the next
// frame's flush tries again. Only the flush when the store closes waits a little.
//
// Not thread-safe: the store belongs to the main thread.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
public:
    // Opens the database at path, creating it when missing, and loads every row.
    explicit Store(std::string path);
    // Commits pending changes (like Flush) and closes the database.
    ~Store();

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The int stored under key; defaultValue when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // The float stored under key; defaultValue when the key is absent or holds another type.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // The string stored under key; defaultValue when the key is absent or holds another type.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // True when key holds a value of any type.
    bool HasKey(std::string_view key) const;

    // Stores an int under key (replacing a value of any type); committed at the next Flush.
    void SetInt(std::string_view key, int value);
    // Stores a float under key, bit for bit; committed at the next Flush.
    void SetFloat(std::string_view key, float value);
    // Stores a string under key; committed at the next Flush.
    void SetString(std::string_view key, std::string_view value);
    // Removes key; committed at the next Flush.
    void DeleteKey(std::string_view key);
    // Removes every key; committed at the next Flush, before the writes made after it.
    void DeleteAll();

    // Commits every change since the last successful flush in one transaction; does nothing
    // when nothing changed. A failure keeps the changes for the next flush and logs one error
    // line (the same failure repeated on later flushes stays quiet until a flush succeeds).
    void Flush();

    // The database path this store was opened with.
    std::string path() const { return _path; }
    // True when changes wait for Flush (always false for an in-memory store).
    bool HasPendingChanges() const;
    // True when no database could be opened or created: values live until the store closes.
    bool IsInMemoryOnly() const { return _db == nullptr; }

private:
    using Value = std::variant<int, float, std::string>;

    // A key with its hash, so walking a bucket never hashes a stored key again.
    struct StoredKey {
        std::string text;
        size_t hash;
    };
    // Hashes stored keys and std::string_view alike, so lookups need no allocation.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(const StoredKey& key) const noexcept { return key.hash; }
        size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const StoredKey& a, const StoredKey& b) const noexcept {
            return a.hash == b.hash && a.text == b.text;
        }
        bool operator()(std::string_view a, const StoredKey& b) const noexcept {
            return a == b.text;
        }
        bool operator()(const StoredKey& a, std::string_view b) const noexcept {
            return a.text == b;
        }
    };
    template <typename T>
    using KeyMap = std::unordered_map<StoredKey, T, KeyHash, KeyEqual>;
    static StoredKey MakeKey(std::string_view key) { return {std::string(key), KeyHash{}(key)}; }

    // A key changed since the last flush: its committed state and the state to commit
    // (nullopt: no row).
    struct PendingChange {
        std::optional<Value> committed;
        std::optional<Value> target;
    };

    // Why opening failed: broken files are moved aside, other failures leave the file alone.
    struct OpenError {
        bool fileIsBroken = false;
        std::string message;
    };

    std::optional<OpenError> Open();
    std::optional<OpenError> Load();
    // Loads the values from a copy of an unwritable database; true when that worked.
    bool LoadReadOnlyCopy();
    void Close();
    bool MoveAside(std::string& movedTo, std::string& error) const;
    bool Commit(std::string& error);
    void Write(std::string_view key, Value value);
    void Track(std::string_view key, const Value* current, std::optional<Value> target);
    const Value* Find(std::string_view key) const;

    std::string _path;
    KeyMap<Value> _values;
    KeyMap<PendingChange> _pending;
    bool _deleteAllPending = false;
    std::string _lastFlushError;  // empty after a successful flush
    int _failedFlushes = 0;

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};

}  // namespace engine
