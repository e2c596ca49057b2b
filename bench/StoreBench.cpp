// Store reads against a plain std::unordered_map<std::string, int> holding the same keys, and
// the cost of a frame's flush.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/Store.h"

namespace {

namespace fs = std::filesystem;

// Must stay at least 200, since BM_StoreFlush indexes the keys up to its largest argument, and the
// one-key benchmarks need "Item3Picked" to be among them.
constexpr int kKeyCount = 200;

std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeyCount; ++i) keys.push_back("Item" + std::to_string(i) + "Picked");
    return keys;
}

// A store in its own temporary folder, removed with it.
class TempStore {
public:
    // The process id and the name together keep stores of parallel runs and of different
    // benchmarks in separate folders. The folder is emptied first, so a database left under the
    // same path cannot supply old values.
    explicit TempStore(const char* name)
        : _dir(fs::temp_directory_path() /
               ("cellbreak-storebench-" + std::to_string(getpid()) + "-" + name)) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        _store = std::make_unique<engine::Store>((_dir / "prefs.db").string());
    }
    ~TempStore() {
        // The store is destroyed before its folder is removed, so it never outlives the files it
        // was opened on.
        _store.reset();
        fs::remove_all(_dir);
    }
    engine::Store& store() { return *_store; }

private:
    fs::path _dir;
    std::unique_ptr<engine::Store> _store;
};

void BM_UnorderedMapFind(benchmark::State& state) {
    std::vector<std::string> keys = MakeKeys();
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < kKeyCount; ++i) map[keys[i]] = i;
    size_t next = 0;
    for (auto _ : state) {
        auto it = map.find(keys[next]);
        benchmark::DoNotOptimize(it->second);
        // Steps through the keys in order and wraps by comparison: after index 199, next + 1
        // equals 200 and the walk restarts at 0. Each lookup therefore finds a key, which the
        // unchecked it->second relies on.
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_UnorderedMapFind);

void BM_StoreGetInt(benchmark::State& state) {
    std::vector<std::string> keys = MakeKeys();
    TempStore temp("getint");
    for (int i = 0; i < kKeyCount; ++i) temp.store().SetInt(keys[i], i);
    // Flushed before timing, so the loop doesn't start with the 200 setup writes pending.
    temp.store().Flush();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(temp.store().GetInt(keys[next]));
        next = next + 1 == keys.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_StoreGetInt);

// The same key every time, spelled as a literal at the call site (the usual game-code call).
void BM_UnorderedMapFindOneKey(benchmark::State& state) {
    std::vector<std::string> keys = MakeKeys();
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < kKeyCount; ++i) map[keys[i]] = i;
    // Built once outside the loop, so the timing covers hashing and comparing but not constructing
    // the string.
    const std::string key = "Item3Picked";
    for (auto _ : state) benchmark::DoNotOptimize(map.find(key)->second);
}
BENCHMARK(BM_UnorderedMapFindOneKey);

void BM_StoreGetIntOneKey(benchmark::State& state) {
    std::vector<std::string> keys = MakeKeys();
    TempStore temp("getintone");
    for (int i = 0; i < kKeyCount; ++i) temp.store().SetInt(keys[i], i);
    temp.store().Flush();
    for (auto _ : state) benchmark::DoNotOptimize(temp.store().GetInt("Item3Picked"));
}
BENCHMARK(BM_StoreGetIntOneKey);

// A write of the value already stored: dropped without touching the database.
void BM_StoreSetIntUnchanged(benchmark::State& state) {
    std::vector<std::string> keys = MakeKeys();
    TempStore temp("setunchanged");
    for (int i = 0; i < kKeyCount; ++i) temp.store().SetInt(keys[i], i);
    temp.store().Flush();
    // Setup stored 3 under this key (i = 3); any other number would make the first iteration a
    // real change.
    for (auto _ : state) temp.store().SetInt("Item3Picked", 3);
}
BENCHMARK(BM_StoreSetIntUnchanged);

// One frame that changed state.range(0) keys, then flushed.
void BM_StoreFlush(benchmark::State& state) {
    std::vector<std::string> keys = MakeKeys();
    TempStore temp("flush");
    for (int i = 0; i < kKeyCount; ++i) temp.store().SetInt(keys[i], i);
    temp.store().Flush();
    const int changed = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        // A new value each round keeps the writes from being dropped as unchanged. Only the first
        // round has an exception: with 10 keys it writes 1 everywhere, and keys[1] already holds
        // 1, so nine change.
        ++round;
        for (int i = 0; i < changed; ++i) temp.store().SetInt(keys[i], round);
        temp.store().Flush();
    }
}
BENCHMARK(BM_StoreFlush)->Arg(1)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
