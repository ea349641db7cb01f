// Reading every shipped design table and validating them all, as the game does at start-up.
#include <benchmark/benchmark.h>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/resources/Resources.h"
#include "game/data/DataValidator.h"
#include "game/data/GameDataManager.h"

using namespace game;

static void BM_LoadAndValidateAllTables(benchmark::State& state) {
  engine::Log::SetConsole(false);
  size_t problems = 0;
  for (auto _ : state) {
    engine::Resources::ClearCache();  // every round reads the files, as the first start does
    TableAssetLoader loader(std::make_unique<GameDataManager::ExampleDataLoaderResources>());
    loader.LoadAll();
    problems += ValidateTables(loader).size();
    benchmark::DoNotOptimize(loader);
  }
  if (problems) state.SkipWithError("the shipped tables have problems");
}
BENCHMARK(BM_LoadAndValidateAllTables)->Unit(benchmark::kMillisecond);

// Building every manager's maps once the sheets are read (the lazy first lookups).
static void BM_FirstLookupOfEveryManager(benchmark::State& state) {
  engine::Log::SetConsole(false);
  GameDataManager holder;
  holder.Awake();
  holder.LoadData();
  for (auto _ : state) {
    holder.CreateManagers();
    benchmark::DoNotOptimize(holder.广告位类型Data->GetTypeData(""));
    benchmark::DoNotOptimize(holder.广告类型Data->GetList().size());
    benchmark::DoNotOptimize(holder.图鉴Data->GetList().size());
    benchmark::DoNotOptimize(holder.道具Data->GetData(10010));
    benchmark::DoNotOptimize(holder.经验等级Data->GetData(0));
    benchmark::DoNotOptimize(holder.Banner掉落池Data->GetItems(5000));
  }
  holder.OnDestroy();
}
BENCHMARK(BM_FirstLookupOfEveryManager)->Unit(benchmark::kMicrosecond);
