// Opening a pooled panel: the show steps (re-parent, place, OpenPanel, UpdatePanel, the
// overlay fade, the showing order, the UiChange broadcast) and closing it back into the pool.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "game/core/BlackPanelManager.h"
#include "game/core/EventCenter.h"
#include "game/core/UIManager.h"

namespace {

class BenchPanel : public game::UiPanel {};

struct Scene {
  engine::Engine engine{engine::EngineOptions{}};
  game::UIManager* ui;
  Scene() {
    engine::Log::SetConsole(false);
    ui = engine.scene().AddChild("UIManager")->AddComponent<game::UIManager>();
    engine.scene().AddChild("BlackPanel")->AddComponent<game::BlackPanelManager>();
    ui->uishowNode = engine.canvas().AddChild("uishowNode");
    ui->uiPoolNode = engine.canvas().AddChild("uiPoolNode");
    ui->SetAssetLoader([](const std::string& path, game::UIManager::InstanceCallback done) {
      auto n = engine::Node::Create(path);
      n->AddComponent<BenchPanel>();
      // A panel of a few dozen controls, as the game's screens have.
      for (int i = 0; i < 40; ++i) n->AddChild("Control" + std::to_string(i))->AddChild("Label");
      done(std::move(n));
    });
    // The main hub beneath, listening to UiChange as it does.
    ui->OpenUI(game::EnumUIType::MainPanel);
    game::EventCenter::AddListener(game::EventType::UiChange, game::CallBack<bool>(this, [](const bool&) {}));
    ui->OpenUI(game::EnumUIType::MessagePanel);
    ui->CloseUI(game::EnumUIType::MessagePanel);
  }
};

void BM_OpenPooledPanel(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    s.ui->OpenUI(game::EnumUIType::MessagePanel);
    state.PauseTiming();
    s.ui->CloseUI(game::EnumUIType::MessagePanel);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPooledPanel);

void BM_OpenAndClosePooledPanel(benchmark::State& state) {
  Scene s;
  for (auto _ : state) {
    s.ui->OpenUI(game::EnumUIType::MessagePanel);
    s.ui->CloseUI(game::EnumUIType::MessagePanel);
  }
}
BENCHMARK(BM_OpenAndClosePooledPanel);

}  // namespace
