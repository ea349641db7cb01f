// The ad system's hot paths: the drops of one watched ad (two pools, three weighted draws each,
// with every skill bonus in play), and a frame of the game with 20 banners on screen.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "game/ads/AdsManager.h"
#include "game/ads/Sizi.h"
#include "game/core/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/TableAssetLoader.h"
#include "game/player/LocalData.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerAd.h"

namespace {

// Sheets from texts in memory.
class Sheets : public game::IDataLoader {
 public:
  explicit Sheets(std::map<std::string, std::string> csv) : csv_(std::move(csv)) {}
  // A sheet missing from the map gives a null pointer, not an empty sheet, so the benchmark below
  // hands over just the three kinds of table it wants. The file name passed on is the sheet's name
  // with ".csv" added.
  std::unique_ptr<game::DataSheetBase> Load(const std::string& name) override {
    auto it = csv_.find(name);
    return it == csv_.end() ? nullptr : game::ReadSheetAsset(name, it->second, name + ".csv");
  }

 private:
  std::map<std::string, std::string> csv_;
};

// Both pools share these rows. Each range starts where the one before ends, so together they cover
// 0 to 10000 without gap or overlap; the widths are 4000, 3000, 1200, 800 and 1000. An edit must
// keep the ranges joined.
const char* kWeighted =
    "id,概率区间左,概率区间右,道具\n"
    "1,0,4000,10020_4\n2,4000,7000,10010_3\n3,7000,8200,10020_10\n4,8200,9000,10030_1\n5,9000,10000,23101_"
    "1\n";

void BM_RewardTwoPoolsThreeDrawsEach(benchmark::State& state) {
  engine::Log::SetConsole(false);
  // The manager is a plain local here, not a component on a scene node, so its steps are called by
  // hand: Awake, the tables, CreateManagers, and OnDestroy at the end.
  game::GameDataManager holder;
  holder.Awake();
  holder.LoadData(std::make_unique<Sheets>(std::map<std::string, std::string>{
      {"Ads_广告位类型_Sheet",
       "id,五大类型,细分类型,广告位id,广告名字,宽,高,比例,掉落池1,掉落池2\n"
       "43101,3,1,b9319f09bd1ed6|b59229ed96f565|b56eebc87154bc,Banner600_90,600,90,6.667,117,120\n"},
      {"Drop_掉落池子_Sheet",
       "id,类型,池子名称,随机数量,固定掉落,需要时长\n117,1,通用掉落池,3,10010_2|10020_3,0\n"
       "120,2,Banner掉落池,3,10010_1|23101_1,5\n"},
      {"Drop_通用掉落池_Sheet", kWeighted},
      {"Drop_Banner掉落池_Sheet", kWeighted},
  }));
  holder.CreateManagers();
  // This is global state, so it is set anew on each call of the function and reset after the loop,
  // leaving nothing for the next benchmark.
  game::LocalData::skillContent = std::make_unique<game::SkillContent>();
  game::LocalData::skillContent->经验加成 = 0.25f;
  game::LocalData::skillContent->物品掉落数量 = 1;
  game::LocalData::skillContent->看广告翻倍概率 = 0.1f;
  game::AdsManager ads;
  // A fixed seed starts each run from the same random state, which keeps runs comparable.
  engine::Random::Seed(1);
  for (auto _ : state) {
    // 5 s of a 5 s time pool: both pools pay once.
    game::ItemMap out = ads.Reward("b56eebc87154bc", 5);
    benchmark::DoNotOptimize(out);
  }
  // One item is one Reward call, so the rate reads as watched ads per second.
  state.SetItemsProcessed(state.iterations());
  game::LocalData::skillContent.reset();
  holder.OnDestroy();
}
BENCHMARK(BM_RewardTwoPoolsThreeDrawsEach);

// The game's tables, timers and ad system with 20 banners of every size stacked on screen.
struct BannerScreen {
  engine::Engine engine{engine::EngineOptions{}};
  int shown = 0;
  BannerScreen() {
    engine::Log::SetConsole(false);
    game::AdsManager* ads = bench::AddAdSystem(engine);
    bench::InstantAdNetwork();
    bench::LoadEveryPlacement(engine, *ads);
    auto& net = sdk::ads::AdNetwork::Get();
    auto* slots = game::GameDataManager::ins->广告位类型Data.get();
    int y = game::Sizi::top;
    for (const auto& [sub, row] : slots->GetTypeList(3))
      for (const std::string& id : slots->Get广告位类型List(row)) {
        // The break leaves just the inner loop. The outer one goes on to the next row, where the
        // same test stops it at the first id.
        if (shown == 20 || sub > 3) break;
        int h = game::Sizi::BannerHeight(*row);
        ads->Show(game::AdsType::Banner, id, game::SiziData{game::Sizi::left, y, game::Sizi::AdWidth(), h});
        // Wraps by remainder, not back to the top margin: a next position of 1580 becomes 80, so
        // later banners can lie over earlier ones.
        y = (y + h + game::Sizi::distance) % 1500;
        ++shown;
      }
    engine.RunFrames(3);
    // Counted again from the network, so the counter reports banners really showing, not those
    // asked for.
    shown = 0;
    for (const std::string& id : net.banner().Placements()) shown += net.IsShowing(id);
    engine::Log::ClearMemory();
  }
};

void BM_FrameWith20Banners(benchmark::State& state) {
  BannerScreen screen;
  for (auto _ : state) screen.engine.Step();
  state.counters["banners"] = screen.shown;
  engine::Log::ClearMemory();
}
BENCHMARK(BM_FrameWith20Banners);

void BM_FrameWith20BannersDrawn(benchmark::State& state) {
  BannerScreen screen;
  // Made after the screen, so it takes the engine's size and is destroyed before the engine.
  auto renderer = engine::CreateOffscreenRenderer(screen.engine.screenSize());
  for (auto _ : state) {
    screen.engine.Step();
    screen.engine.RenderTo(*renderer);
  }
  state.counters["banners"] = screen.shown;
  engine::Log::ClearMemory();
}
BENCHMARK(BM_FrameWith20BannersDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
