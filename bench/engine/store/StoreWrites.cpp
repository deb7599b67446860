// Single-key writes to the profile store, each its own committed transaction
// in the write-ahead journal (synchronous=NORMAL), as the game issues them.
// Target: at least 5,000 writes per second (items_per_second, wall time).
// Every write changes the stored value: SQLite skips rewriting a record whose
// bytes are unchanged, which would time a commit with nothing to write.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {

// A store in a fresh temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrova-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_folder = pattern;
        engine::Log::SetConsole(false);
        m_store = engine::KeyValueStore::Open(m_folder);
    }
    ~BenchStore() {
        m_store.reset();
        std::error_code ec;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ec);
    }
    engine::KeyValueStore* Get() { return m_store.get(); }

private:
    std::string m_folder;
    std::unique_ptr<engine::KeyValueStore> m_store;
};

void BM_SetIntOneKey(benchmark::State& state) {
    BenchStore store;
    if (!store.Get()) return state.SkipWithError("cannot open a store");
    int value = 0;
    for (auto _ : state) store.Get()->SetInt("UserModelDiamond", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntOneKey)->UseRealTime();

void BM_SetIntAcrossKeys(benchmark::State& state) {
    BenchStore store;
    if (!store.Get()) return state.SkipWithError("cannot open a store");
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) keys.push_back("key" + std::to_string(i));
    std::size_t next = 0;
    int value = 0;
    for (auto _ : state) {
        store.Get()->SetInt(keys[next], ++value);
        next = (next + 1) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntAcrossKeys)->UseRealTime();

// A garage document of 14 cars, rewritten whole after each change.
void BM_SetStringDocument(benchmark::State& state) {
    BenchStore store;
    if (!store.Get()) return state.SkipWithError("cannot open a store");
    std::string document = R"({"DefaultCarIdx":1,"cars":[)";
    for (int i = 0; i < 14; ++i) {
        document += std::string(i ? "," : "") + R"({"SpeedLevel":3,"HandlingLevel":0,"ArmorLevel":1,"Locked":false})";
    }
    document += "]}";
    const std::size_t digit = document.find("\"SpeedLevel\":3") + 13;
    int level = 0;
    for (auto _ : state) {
        document[digit] = static_cast<char>('0' + level++ % 10);
        store.Get()->SetString("CarsModelJson", document);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.size()));
}
BENCHMARK(BM_SetStringDocument)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    if (!store.Get()) return state.SkipWithError("cannot open a store");
    store.Get()->SetInt("UserModelDiamond", 42);
    for (auto _ : state) benchmark::DoNotOptimize(store.Get()->GetInt("UserModelDiamond"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
