// The banner and native lists: one frame of the game with the banner list's ten banners (or the
// native list's natives) on screen, and one turn of a page (every ad of the page taken down and
// the next page's shown), over the shipped tables and prefabs.
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/SpriteLoader.h"
#include "game/ads/AdsManager.h"
#include "game/core/CoreManagers.h"
#include "game/core/PanelRegistry.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/screens/ScreenRegistry.h"
#include "game/screens/adbrowse/AdListPanels.h"
#include "sdk/ads/AdNetwork.h"

namespace {

struct ListScreen {
  engine::Engine engine{engine::EngineOptions{}};
  game::UIManager* ui = nullptr;
  game::UiPanel* panel = nullptr;
  int shown = 0;

  explicit ListScreen(game::EnumUIType which) {
    engine::Log::SetConsole(false);
    game::RegisterCoreComponents();
    game::RegisterScreenComponents();
    if (!engine::SpriteLoader)
      engine::SpriteLoader = [](const std::string& path) {
        return engine::Resources::Load<engine::Sprite>(path);
      };
    engine::Node& scene = engine.scene();
    game::AddCoreManagers(scene);
    scene.AddChild("GameDataManager")->AddComponent<game::GameDataManager>();
    ui = scene.AddChild("UIManager")->AddComponent<game::UIManager>();
    ui->uishowNode = engine.canvas().AddChild("uishowNode");
    ui->uishowNode->rect().Stretch();
    ui->uiPoolNode = engine.canvas().AddChild("uiPoolNode");
    auto* ads = scene.AddChild("AdsManager")->AddComponent<game::AdsManager>();
    engine.Step();
    game::LocalData::playerData = std::make_unique<game::PlayerData>();
    ads->Init();
    bench::InstantAdNetwork();
    bench::LoadEveryPlacement(engine, *ads);
    ui->OpenUI(which);
    engine.RunFrames(5);
    panel = ui->ShowUiList[which];
    if (auto* b = dynamic_cast<game::BannerListPanel*>(panel)) shown = int(b->ShowList.size());
    if (auto* n = dynamic_cast<game::NativeListPanel*>(panel)) shown = int(n->ShowList.size());
    engine::Log::ClearMemory();
  }
  ~ListScreen() { game::LocalData::playerData.reset(); }
};

void BM_BannerListFrame(benchmark::State& state) {
  ListScreen screen(game::EnumUIType::BannerListPanel);
  for (auto _ : state) screen.engine.Step();
  state.counters["banners"] = screen.shown;
  engine::Log::ClearMemory();
}
BENCHMARK(BM_BannerListFrame)->Unit(benchmark::kMicrosecond);

void BM_NativeListFrame(benchmark::State& state) {
  ListScreen screen(game::EnumUIType::NativeListPanel);
  for (auto _ : state) screen.engine.Step();
  state.counters["natives"] = screen.shown;
  engine::Log::ClearMemory();
}
BENCHMARK(BM_NativeListFrame)->Unit(benchmark::kMicrosecond);

// Next then Above: the ten banners of the first size down and up again, twice a page turn.
void BM_BannerListPageTurn(benchmark::State& state) {
  ListScreen screen(game::EnumUIType::BannerListPanel);
  auto* list = dynamic_cast<game::BannerListPanel*>(screen.panel);
  for (auto _ : state) {
    list->Next();
    list->Above();
    screen.engine.Step();
    state.PauseTiming();
    list->hasShow.clear();
    engine::Log::ClearMemory();
    state.ResumeTiming();
  }
  state.counters["banners"] = screen.shown;
}
BENCHMARK(BM_BannerListPageTurn)->Unit(benchmark::kMicrosecond);

}  // namespace
