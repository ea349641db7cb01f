// Writing a large player record: 10,000 inventory entries and 1,000 level entries.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "game/player/PlayerJson.h"
#include "sdk/saveslot/SaveSlotStore.h"

using namespace game;

namespace {

// Fixed arithmetic fills the record, with nothing random, so repeated runs serialise the same data
// and their times can be compared.
PlayerData LargeRecord() {
  PlayerData r;
  r.ExpCur = 123456;
  r.worktype = 2003;
  // Keys and values vary in length as real text would: i = 3 stores "20003" with 21, i = 9999
  // stores "29999" with 69993.
  for (int i = 0; i < 10000; ++i) r.backpackDic.insert_or_assign(std::to_string(20000 + i), i * 7);
  // The flags mix true and false: level 6 gets all three, level 5 only the first.
  for (int i = 1; i <= 1000; ++i) r.hurdleDic[std::to_string(i)] = {true, i % 2 == 0, i % 3 == 0};
  for (int i = 0; i < 63; ++i) r.pokedexDic.insert_or_assign(std::to_string(6011 + i), false);
  for (int i = 5001; i <= 5022; ++i) r.actionDic.insert_or_assign(std::to_string(i), i * 3);
  return r;
}

class RecordSaveable : public saveslot::ISaveable {
 public:
  // Borrowed, not owned: it must be set before the first save, since OnSave dereferences it
  // unchecked, and must outlive the saves.
  const PlayerData* record = nullptr;
  std::optional<std::string> OnSave() override { return PlayerDataToJson(*record); }
  bool OnLoad(const std::string&) override { return true; }
  bool OnSaveCondition() override { return true; }
};

}  // namespace

static void BM_SerialiseLargeRecord(benchmark::State& state) {
  PlayerData record = LargeRecord();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = PlayerDataToJson(record);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_SerialiseLargeRecord)->Unit(benchmark::kMillisecond);

static void BM_ReadLargeRecord(benchmark::State& state) {
  // Serialised once outside the loop, so only parsing is timed.
  std::string text = PlayerDataToJson(LargeRecord());
  for (auto _ : state) {
    // A new pointer each round means freeing the parsed record is timed too.
    std::unique_ptr<PlayerData> record;
    benchmark::DoNotOptimize(PlayerDataFromJson(text, record));
  }
}
BENCHMARK(BM_ReadLargeRecord)->Unit(benchmark::kMillisecond);

// The whole save: collecting the text, wrapping it in the slot file, writing it atomically
// (temporary file, fsync, rename, folder fsync) and keeping the previous generation.
static void BM_AtomicSaveLargeRecord(benchmark::State& state) {
  engine::Log::SetConsole(false);
  // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "ac-bench-XXXXXX").string();
  std::filesystem::path folder = mkdtemp(pattern.data());
  PlayerData record = LargeRecord();
  RecordSaveable saveable;
  saveable.record = &record;
  {
    // The inner block destroys the store before its folder is deleted below.
    saveslot::SaveSlotStore store(saveslot::SaveSlotStore::Options{folder});
    store.Register("SaveManager", &saveable);
    store.LoadActiveSlot();
    for (auto _ : state)
      if (!store.SaveAll()) state.SkipWithError("the save failed");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AtomicSaveLargeRecord)->Unit(benchmark::kMillisecond);
