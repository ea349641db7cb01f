// The main hub: one frame of the game with the hub on top and its main video playing (the
// frame's logic and the layout of the canvas and the overlay, drawn by the null renderer), and
// opening the hub again from the panel pool with its video check.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/app/Session.h"
#include "game/ads/AdsManager.h"
#include "game/core/UIManager.h"
#include "game/player/LocalData.h"
#include "game/screens/hub/MainPanel.h"
#include "game/startup/StartupScene.h"

namespace {

// The game booted headless with an instant ad network, a player with an occupation, and the
// hub open on top with its video on screen.
struct HubGame {
  bench::BootedGame booted{game::BuildStartupScene};
  engine::Session* session = booted.session.get();
  game::MainPanel* hub = nullptr;

  HubGame() {
    session->Frames(3);
    game::LocalData::playerData = std::make_unique<game::PlayerData>();
    game::LocalData::playerData->worktype = 2004;
    game::AdsManager::ins->Init();
    game::UIManager::Instance->OpenUICloseOthers(game::EnumUIType::MainPanel);
    session->Frames(4 * 60);  // past "VideoStart": the video plays
    auto& shown = game::UIManager::Instance->ShowUiList;
    hub = dynamic_cast<game::MainPanel*>(shown[game::EnumUIType::MainPanel]);
  }
};

void BM_HubFrameWithMainVideo(benchmark::State& state) {
  HubGame g;
  if (!g.hub || !g.hub->slotShowing()) {
    state.SkipWithError("the hub's video is not playing");
    return;
  }
  for (auto _ : state) g.session->Frames(1);
  state.counters["video"] = g.hub->slotShowing() ? 1 : 0;
}
BENCHMARK(BM_HubFrameWithMainVideo)->Unit(benchmark::kMicrosecond);

void BM_OpenHubFromThePool(benchmark::State& state) {
  HubGame g;
  auto* ui = game::UIManager::Instance;
  for (auto _ : state) {
    state.PauseTiming();
    ui->CloseUI(game::EnumUIType::MainPanel);
    state.ResumeTiming();
    // Show steps, OpenPanel (experience, skills, timers, music) and the video check that shows
    // the first ready channel.
    ui->OpenUI(game::EnumUIType::MainPanel);
  }
}
BENCHMARK(BM_OpenHubFromThePool)->Unit(benchmark::kMicrosecond);

}  // namespace
