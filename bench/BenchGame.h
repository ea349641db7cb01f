// Set-ups the benchmark programs share: the ad network made instant, every placement loaded,
// the ad system on a bare scene, and the whole game booted headless in a folder of its own.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/app/Session.h"
#include "game/ads/AdsManager.h"
#include "game/core/TimerManager.h"
#include "game/data/GameDataManager.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/AdSettings.h"

namespace bench {

// The ad network answers at once and always fills, and keeps its debug lines to itself; a
// `bannerRefresh` given replaces the seconds a banner stays before it refreshes.
inline void InstantAdNetwork(std::optional<double> bannerRefresh = std::nullopt) {
  auto& net = sdk::ads::AdNetwork::Get();
  sdk::ads::AdSettings s = net.settings();
  s.latencyMin = s.latencyMax = 0;
  s.fillRate = 1;
  if (bannerRefresh) s.bannerRefresh = *bannerRefresh;
  net.SetSettings(s);
  net.SetLogDebug(false);
}

// Every placement asked to load, then frames until each has loaded or failed (600 at most).
inline void LoadEveryPlacement(engine::Engine& engine, game::AdsManager& ads) {
  auto& net = sdk::ads::AdNetwork::Get();
  ads.Load();
  for (int i = 0; i < 600 && !net.AllSettled(); ++i) engine.Step();
}

// The game's tables, timers and ad manager on `engine`'s scene, started (a first frame, Init).
inline game::AdsManager* AddAdSystem(engine::Engine& engine) {
  engine.scene().AddChild("TimerManager")->AddComponent<game::TimerManager>();
  engine.scene().AddChild("GameDataManager")->AddComponent<game::GameDataManager>();
  auto* ads = engine.scene().AddChild("AdsManager")->AddComponent<game::AdsManager>();
  engine.Step();
  ads->Init();
  return ads;
}

// A new folder for a game's data, below the temporary folder.
inline std::filesystem::path TempDataDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "adcollector-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl;
}

// The whole game as the program builds it, booted headless on the virtual clock with an instant
// ad network that always fills, its data in a temporary folder removed afterwards.
struct BootedGame {
  std::filesystem::path data = TempDataDir();
  std::unique_ptr<engine::Session> session;

  explicit BootedGame(const engine::SceneBuilder& builder, engine::Vec2i screen = {1080, 1920}) {
    engine::Log::SetConsole(false);
    engine::SessionOptions so;
    so.headless = true;
    so.screen = screen;
    so.dataDir = data;
    so.settings = {{"ads.latency_min", "0"}, {"ads.latency_max", "0"}, {"ads.fill_rate", "1"}};
    session = std::make_unique<engine::Session>(so, builder);
    session->Boot();
  }
  ~BootedGame() {
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;
};

}  // namespace bench
