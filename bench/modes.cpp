// A frame of the play modes as the player has them: the refusal mode with a full screenful of
// banners or natives, and a challenge with its banners on screen and the countdown running
// (the game's logic, and the layout of the panels and the ad views as a frame is drawn into the
// null renderer, which lays out and counts but writes no pixels).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextEngine.h"
#include "game/ads/AdsManager.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/screens/modes/GamePanel.h"
#include "game/screens/modes/RefusePanel.h"
#include "game/startup/StartupScene.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/NativeAd.h"

namespace {

// The game's start-up scene, entered: the ad system started on an instant network that always
// fills, every placement loaded.
struct Game {
  std::unique_ptr<engine::Engine> engine;
  engine::NullRenderer renderer{{1080, 1920}};
  void Frame() {
    engine->Step();
    engine->RenderTo(renderer);
  }
  Game() {
    engine::Log::SetConsole(false);
    auto dir =
        std::filesystem::temp_directory_path() / ("adcollector-bench-modes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Paths::SetDataDir(dir);
    game::RegisterGameComponents();
    engine::EngineOptions options;
    engine = std::make_unique<engine::Engine>(options);
    engine::Random::Seed(3);
    game::BuildStartupScene(*engine);
    engine->RunFrames(3);
    if (!game::LocalData::playerData) game::LocalData::playerData = std::make_unique<game::PlayerData>();
    game::AdsManager::ins->Init();
    bench::InstantAdNetwork();
    bench::LoadEveryPlacement(*engine, *game::AdsManager::ins);
  }
  template <class P>
  P* Open(game::EnumUIType type, std::any data = {}) {
    game::UIManager::Instance->OpenUI(type, std::move(data));
    engine->RunFrames(3);
    return dynamic_cast<P*>(game::UIManager::Instance->ShowUiList[type]);
  }
  int Shown() {
    auto& net = sdk::ads::AdNetwork::Get();
    int n = 0;
    for (const std::string& id : net.banner().Placements()) n += net.IsShowing(id);
    for (const std::string& id : net.native().Placements()) n += net.IsShowing(id);
    return n;
  }
};

void BM_RefuseFrameFullScreenful(benchmark::State& state) {
  Game g;
  auto* refuse = g.Open<game::RefusePanel>(game::EnumUIType::RefusePanel);
  // A full screenful: small banners stack four or more, natives three.
  const size_t full = state.range(0) == 3 ? 4 : 3;
  for (int deal = 0; deal < 50 && refuse->ShowList.size() < full; ++deal) {
    refuse->DeleteRefuseShow();
    refuse->ShowRefuseList(int32_t(state.range(0)));
  }
  g.engine->RunFrames(3);
  engine::Log::ClearMemory();
  for (auto _ : state) g.Frame();
  state.counters["ads"] = double(g.Shown());
  state.counters["listed"] = double(refuse->ShowList.size());
  engine::Log::ClearMemory();
}
BENCHMARK(BM_RefuseFrameFullScreenful)->Arg(3)->Arg(4)->ArgName("format");

// Level `range(0)`: its banners stacked down the screen while the countdown runs.
void BM_ChallengeFrameWithBanners(benchmark::State& state) {
  Game g;
  const game::时间关卡* level = game::GameDataManager::ins->时间关卡Data->GetData(int32_t(state.range(0)));
  auto* challenge = g.Open<game::GamePanel>(game::EnumUIType::GamePanel, game::HurdleData{level, 0});
  challenge->BeginAttempt();
  g.engine->RunFrames(3);
  // The countdown is held where it stands: the benchmark runs longer than any level's time.
  game::TimerManager::Instance->BreakTimer(game::TimerNames::GameTime);
  engine::Log::ClearMemory();
  for (auto _ : state) g.Frame();
  state.counters["banners"] = double(g.Shown());
  state.counters["listed"] = double(challenge->广告List.size());
  engine::Log::ClearMemory();
}
BENCHMARK(BM_ChallengeFrameWithBanners)->Arg(1)->Arg(10)->Arg(20)->Arg(36)->ArgName("level");

// Takes its art from the rasterising workers, as a window's renderer does: work done ahead runs.
class WindowLike : public engine::NullRenderer {
 public:
  WindowLike() : NullRenderer({1080, 1920}) {}
  bool rastersInBackground() const override { return true; }
};

// The frame that starts level 36: its 39 banners built at once. Cold (0): nothing of them
// measured before, as on a first opening where nothing was done ahead; prepared (1): their ads
// loaded in a window, so each banner's headline was fitted and its pictures read in the frames'
// spare time before the start.
void BM_ChallengeStart(benchmark::State& state) {
  Game g;
  WindowLike window;
  const bool prepared = state.range(0) != 0;
  if (prepared) g.engine->SetRenderer(&window);
  const game::时间关卡* level = game::GameDataManager::ins->时间关卡Data->GetData(36);
  auto* challenge = g.Open<game::GamePanel>(game::EnumUIType::GamePanel, game::HurdleData{level, 0});
  engine::Log::ClearMemory();
  for (auto _ : state) {
    state.PauseTiming();
    // Last round's banners closed and loaded again (new creatives), then the frames before the
    // start: the loads come in, and in a window their banners are prepared.
    challenge->End();
    if (!prepared) engine::TextEngine::Get().ClearCache();
    g.engine->RunFrames(40);
    state.ResumeTiming();
    challenge->BeginAttempt();
  }
  state.counters["banners"] = double(g.Shown());
  g.engine->SetRenderer(nullptr);
  engine::Log::ClearMemory();
}
BENCHMARK(BM_ChallengeStart)->Arg(0)->Arg(1)->ArgName("prepared")->Unit(benchmark::kMillisecond);

}  // namespace
