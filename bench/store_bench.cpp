// Cost of one read or write of saved progress against a real file store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace {

// A file store in a fresh temporary folder, removed with it.
class BenchStore {
 public:
  BenchStore() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/bc_store_bench_XXXXXX";
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    store_ = bc::KeyValueStore::open(folder_);
  }
  ~BenchStore() {
    store_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  // Null when no file store could be made, so a memory store is never measured by mistake.
  bc::KeyValueStore* get(benchmark::State& state) {
    if (store_ && !store_->path().empty()) return store_.get();
    state.SkipWithError("cannot create a file store in a temporary folder");
    return nullptr;
  }

 private:
  std::string folder_;
  std::unique_ptr<bc::KeyValueStore> store_;
};

void BM_SetInt(benchmark::State& state) {
  BenchStore bench;
  bc::KeyValueStore* store = bench.get(state);
  if (!store) return;
  int coins = 0;
  for (auto _ : state) store->setInt("Brinecastcoin", ++coins);
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
  BenchStore bench;
  bc::KeyValueStore* store = bench.get(state);
  if (!store) return;
  store->setInt("Brinecastcoin", 1250);
  for (auto _ : state) benchmark::DoNotOptimize(store->getInt("Brinecastcoin"));
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
  BenchStore bench;
  bc::KeyValueStore* store = bench.get(state);
  if (!store) return;
  store->setString("BrinecastLast_State", "GamePlay");
  for (auto _ : state) benchmark::DoNotOptimize(store->getString("BrinecastLast_State"));
}
BENCHMARK(BM_GetString);

}  // namespace

BENCHMARK_MAIN();
