// The achievement check that runs on every counter change: a record holding every action
// counter, over a table of 100 achievements. A counting global operator new shows what each
// check allocates.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "engine/Log.h"
#include "game/core/EventCenter.h"
#include "game/data/GameDataManager.h"
#include "game/player/ActionManager.h"
#include "game/player/LocalData.h"
#include "CountingAllocator.h"

namespace {

using namespace game;

constexpr int kCodes[] = {5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5010,
                          5011, 5012, 5013, 5016, 5017, 5018, 5019, 5020, 5021, 5022};
constexpr int kAchievements = 100;

class MemorySheets : public IDataLoader {
 public:
  explicit MemorySheets(std::map<std::string, std::string> csv) : csv_(std::move(csv)) {}
  std::unique_ptr<DataSheetBase> Load(const std::string& sheet) override {
    auto it = csv_.find(sheet);
    return it == csv_.end() ? nullptr : ReadSheetAsset(sheet, it->second, sheet + ".csv");
  }

 private:
  std::map<std::string, std::string> csv_;
};

// Every action of the game, and 100 achievements of one or two conditions each (every fourth
// has two), with thresholds far above the counters.
struct World {
  GameDataManager tables;
  World() {
    engine::Log::SetConsole(false);  // the tables the check does not read are missing on purpose
    std::string actions = "id,类型,行为介绍\n";
    for (int code : kCodes) actions += std::to_string(code) + ",1,行为\n";
    std::string achievements = "Id,类型,稀有度,行为限制,名字,Icon,奖励,介绍\n";
    for (int i = 0; i < kAchievements; ++i) {
      int code = kCodes[i % std::size(kCodes)];
      std::string condition = std::to_string(code) + "_" + std::to_string(1000000 + i);
      if (i % 4 == 3) condition += "|" + std::to_string(kCodes[(i + 7) % std::size(kCodes)]) + "_" + std::to_string(2000000 + i);
      achievements += std::to_string(1000 + i) + ",1,1," + condition + ",成就" + std::to_string(i) + ",,10020_1,\n";
    }
    tables.Awake();
    tables.LoadData(std::make_unique<MemorySheets>(std::map<std::string, std::string>{
        {"Action_行为_Sheet", actions}, {"Achivement_成就_Sheet", achievements}}));
    tables.CreateManagers();
    LocalData::playerData = std::make_unique<PlayerData>();
    for (int code : kCodes) LocalData::playerData->actionDic.insert_or_assign(std::to_string(code), 500);
  }
  ~World() {
    LocalData::playerData.reset();
    tables.OnDestroy();
  }
  // Marks the first `n` achievements as claimed.
  void Claim(int n) {
    for (int i = 0; i < n; ++i) LocalData::playerData->achivementDic.insert_or_assign(std::to_string(1000 + i), true);
  }
};

void Report(benchmark::State& state, long allocations) {
  state.counters["allocs/check"] =
      benchmark::Counter(double(allocations) / double(state.iterations()), benchmark::Counter::kDefaults);
}

// The whole table is walked: nothing is due and nothing has been reached.
void BM_CheckAchievement_NoneReached(benchmark::State& state) {
  World world;
  PlayerData& record = *LocalData::playerData;
  record.CheckAchievement();
  long before = g_allocations.load();
  for (auto _ : state) {
    record.CheckAchievement();
    benchmark::DoNotOptimize(record.achivementDic.size());
  }
  Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_CheckAchievement_NoneReached);

// Half of the achievements are already claimed (a player well into the game).
void BM_CheckAchievement_HalfClaimed(benchmark::State& state) {
  World world;
  world.Claim(kAchievements / 2);
  PlayerData& record = *LocalData::playerData;
  record.CheckAchievement();
  long before = g_allocations.load();
  for (auto _ : state) {
    record.CheckAchievement();
    benchmark::DoNotOptimize(record.achivementDic.size());
  }
  Report(state, g_allocations.load() - before);
}
BENCHMARK(BM_CheckAchievement_HalfClaimed);

// One counter change as the game makes it: the broadcast, the counter and the check.
void BM_ActionChangeBroadcast(benchmark::State& state) {
  World world;
  EventCenter::Reset();
  ActionManager manager;
  manager.Awake();
  manager.Start();
  EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计关闭广告数量, 1, false);
  long before = g_allocations.load();
  for (auto _ : state) EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计关闭广告数量, 1, false);
  Report(state, g_allocations.load() - before);
  manager.OnDestroy();
  EventCenter::Reset();
}
BENCHMARK(BM_ActionChangeBroadcast);

}  // namespace
