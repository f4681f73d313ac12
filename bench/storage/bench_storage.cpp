/*
 * Times single reads and writes of an integer preference, once against a store on disk and once
 * against one in memory. Each benchmark opens its own store and fills it with the same keys before
 * the loop, so the two kinds can be compared directly. The disk runs also create and clean up
 * their data directory outside the timed part.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/storage/data_directory.hpp"
#include "engine/storage/preference_store.hpp"

namespace {

// The file store lives in a fresh temporary data directory, or under FIRECREW_BENCH_DIR when that is set,
// so that a run can be pointed at the device whose sync cost matters.
struct FileStore {
  FileStore() {
    const char* chosen = std::getenv("FIRECREW_BENCH_DIR");
    fc::DataDirectoryResult made =
        chosen != nullptr ? fc::DataDirectory::Resolve(chosen) : fc::DataDirectory::CreateTemporary();
    if (!made.ok()) std::fprintf(stderr, "%s\n", made.error.c_str());
    dir = made.directory;
    // Clears what an earlier run left, so Fill starts from an empty store. A directory named in
    // the environment variable loses its preferences file here and again at the end.
    std::filesystem::remove(dir.preferencesPath());
    fc::PreferenceStoreOpenResult opened = fc::PreferenceStore::Open(dir.preferencesPath());
    store = std::make_unique<fc::PreferenceStore>(std::move(opened.store));
  }
  ~FileStore() {
    // The store is closed before its file or directory is deleted from under it.
    store.reset();
    if (dir.temporary()) {
      dir.Remove();
    } else {
      std::filesystem::remove(dir.preferencesPath());
    }
  }
  fc::DataDirectory dir;
  std::unique_ptr<fc::PreferenceStore> store;
};

// A store with the keys a player's save holds, so lookups walk a realistic index.
void Fill(fc::PreferenceStore& store) {
  // 47 keys in all with the two below; the mission values cycle through 0 to 3.
  for (int i = 0; i < 40; ++i) (void)store.SetInt("mission" + std::to_string(i), i % 4);
  for (int i = 0; i < 6; ++i) (void)store.SetInt("pcars_" + std::to_string(i), 1);
  (void)store.SetInt("playerMoney", 10500);
}

void BM_SetInt_File(benchmark::State& state) {
  FileStore file;
  Fill(*file.store);
  int32_t value = 0;
  // Counting up gives each write a value different from the one stored, so no call repeats the
  // last.
  for (auto _ : state) benchmark::DoNotOptimize(file.store->SetInt("playerMoney", ++value));
}
// Waiting for the disk takes little CPU time, so wall time is what shows the cost of a write.
BENCHMARK(BM_SetInt_File)->UseRealTime();

void BM_GetInt_File(benchmark::State& state) {
  FileStore file;
  Fill(*file.store);
  for (auto _ : state) benchmark::DoNotOptimize(file.store->GetInt("playerMoney", 0));
}
BENCHMARK(BM_GetInt_File);

void BM_GetInt_FileAbsentKey(benchmark::State& state) {
  FileStore file;
  Fill(*file.store);
  // Fill stops at mission39, so this lookup misses and returns the default.
  for (auto _ : state) benchmark::DoNotOptimize(file.store->GetInt("mission99", -1));
}
BENCHMARK(BM_GetInt_FileAbsentKey);

void BM_SetInt_Memory(benchmark::State& state) {
  fc::PreferenceStore store = fc::PreferenceStore::OpenInMemory();
  Fill(store);
  int32_t value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("playerMoney", ++value));
}
BENCHMARK(BM_SetInt_Memory);

void BM_GetInt_Memory(benchmark::State& state) {
  fc::PreferenceStore store = fc::PreferenceStore::OpenInMemory();
  Fill(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("playerMoney", 0));
}
BENCHMARK(BM_GetInt_Memory);

}  // namespace
