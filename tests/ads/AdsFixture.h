#pragma once
// A headless engine with what the ad system talks to: the event bus, timers, toasts, the panel
// manager with the real panel prefabs, the action counters, the design tables (the shipped ones
// unless a test gives its own) and AdsManager over an instant ad network that always fills.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/TableFixture.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLoader.h"
#include "game/ads/AdsManager.h"
#include "game/ads/BannerManager.h"
#include "game/ads/InterstitialManager.h"
#include "game/ads/NativeManager.h"
#include "game/ads/VideoManager.h"
#include "game/core/BlackPanelManager.h"
#include "game/core/CoreManagers.h"
#include "game/core/EventCenter.h"
#include "game/core/PanelRegistry.h"
#include "game/core/TimerManager.h"
#include "game/core/ToastManager.h"
#include "game/core/UIManager.h"
#include "game/player/ActionEnum.h"
#include "game/player/ActionManager.h"
#include "game/player/LocalData.h"
#include "game/screens/ScreenRegistry.h"
#include "sdk/ads/AdNetwork.h"

namespace ads_test {

using game::Sheets;

// Every shipped design table, by sheet class name.
inline Sheets ShippedTables() {
  Sheets sheets;
  for (auto& f : std::filesystem::directory_iterator(engine::Paths::AssetRoot() / "Resources" / "Tables")) {
    if (f.path().extension() != ".csv") continue;
    std::ifstream in(f.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    sheets[f.path().stem().string()] = text.str();
  }
  return sheets;
}

// A data folder of this test program's own: the network keeps the consent level in preferences.
inline void UseTestDataDir() {
  // Removed when the test program ends: each ctest case is a process of its own.
  struct Folder {
    std::filesystem::path path;
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static const Folder folder{[] {
    auto d = std::filesystem::temp_directory_path() / ("adgame-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
  }()};
  const std::filesystem::path& dir = folder.path;
  engine::Paths::SetDataDir(dir);
  engine::Prefs::Reload();
}

// One broadcast on the bus as a test saw it.
struct Seen {
  std::string what;  // "5001", "5002", "5003", "VideoClose", "InterstitialClose", "AdsClose"
  std::string placement;
  bool insideCall;  // arrived while the test was inside a call it made
};

class AdsFixture : public ::testing::Test {
 protected:
  // `screen`: the logical screen; `sheets`: replace the shipped tables of the same names.
  void Boot(engine::Vec2i screen = {1080, 1920}, const Sheets& sheets = {}) {
    UseTestDataDir();
    engine::Log::ClearMemory();
    game::RegisterCoreComponents();
    game::RegisterScreenComponents();
    if (!engine::SpriteLoader)
      engine::SpriteLoader = [](const std::string& path) {
        return engine::Resources::Load<engine::Sprite>(path);
      };
    engine::EngineOptions options;
    options.screen = screen;
    engine_ = std::make_unique<engine::Engine>(options);
    engine::Random::Seed(7);
    Sheets all = ShippedTables();
    for (auto& [name, csv] : sheets) all[name] = csv;
    tables_ = std::make_unique<game::TableFixture>(std::move(all));

    engine::Node& scene = engine_->scene();
    engine::Node& canvas = engine_->canvas();
    game::AddCoreManagers(scene);
    ui = scene.AddChild("UIManager")->AddComponent<game::UIManager>();
    ui->uishowNode = Stretched(canvas, "uishowNode");
    ui->uiPoolNode = Stretched(canvas, "uiPoolNode");
    engine::Node* black = Stretched(canvas, "BlackPanel");
    black->AddComponent<engine::Image>()->color = engine::Color{0, 0, 0, 0};
    black->AddComponent<game::BlackPanelManager>();
    scene.AddChild("ToastManager")->AddComponent<game::ToastManager>()->toastNode =
        canvas.AddChild("ToastNode");
    scene.AddChild("ActionManager")->AddComponent<game::ActionManager>();
    ads = scene.AddChild("AdsManager")->AddComponent<game::AdsManager>();
    engine_->Step();
    game::LocalData::playerData = std::make_unique<game::PlayerData>();
    game::LocalData::skillContent.reset();
    toastsFrom_ = game::ToastManager::History().size();
    Listen();
  }

  // Init as the join handler does, with the network made instant (and certain unless told).
  void Init(double fillRate = 1) {
    ads->Init();
    net = &sdk::ads::AdNetwork::Get();
    sdk::ads::AdSettings s = net->settings();
    s.latencyMin = s.latencyMax = 0;
    s.fillRate = fillRate;
    net->SetSettings(s);
  }
  // Init, Load, and frames until every placement has loaded.
  void Ready(double fillRate = 1) {
    Init(fillRate);
    ads->Load();
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 600 && !net->AllSettled(); ++i) engine_->Step();
    Frames(2);
  }

  void TearDown() override {
    game::EventCenter::Reset();
    game::LocalData::playerData.reset();
    game::LocalData::skillContent.reset();
    engine_.reset();
    tables_.reset();
  }

  void Frames(int n = 3) { engine_->RunFrames(n); }
  void Seconds(double s) { engine_->RunFrames(int(s * 60 + 0.5)); }
  engine::Engine& engine() { return *engine_; }
  game::PlayerData& record() { return *game::LocalData::playerData; }
  game::SkillContent& Skills() {
    if (!game::LocalData::skillContent)
      game::LocalData::skillContent = std::make_unique<game::SkillContent>();
    return *game::LocalData::skillContent;
  }

  // Runs `call` as the test's own call: anything broadcast meanwhile is marked as inside it.
  void Call(const std::function<void()>& call) {
    inside_ = true;
    call();
    inside_ = false;
  }

  std::vector<std::string> Toasts() const {
    const auto& h = game::ToastManager::History();
    return {h.begin() + std::ptrdiff_t(toastsFrom_), h.end()};
  }
  void ForgetToasts() { toastsFrom_ = game::ToastManager::History().size(); }
  int Count(const std::string& what, const std::string& placement = "") const {
    int n = 0;
    for (auto& s : seen) n += s.what == what && (placement.empty() || s.placement == placement);
    return n;
  }
  std::vector<std::string> SeenNames() const {
    std::vector<std::string> out;
    for (auto& s : seen) out.push_back(s.what);
    return out;
  }
  // Broadcasts made from inside a call of the test rather than from the frame loop.
  int Reentrant(const std::string& what) const {
    int n = 0;
    for (auto& s : seen) n += s.insideCall && s.what == what;
    return n;
  }
  static int LogLines(const std::string& text) {
    int n = 0;
    for (const auto& l : engine::Log::Lines()) n += l.text == text;
    return n;
  }
  static bool LogHas(const std::string& fragment) { return engine::Log::Contains(fragment); }
  int Counter(game::ActionEnum a) { return record().GetActionNum(a); }
  bool RewardScreenShown() {
    auto it = ui->ShowUiList.find(game::EnumUIType::RewardPanel);
    return it != ui->ShowUiList.end() && it->second;
  }

  // The placement ids of a slot row of the tables in use.
  static std::vector<std::string> Placements(int slotId) {
    auto [row, ids] = game::GameDataManager::ins->广告位类型Data->GetData(slotId);
    return ids ? *ids : std::vector<std::string>{};
  }

  game::UIManager* ui = nullptr;
  game::AdsManager* ads = nullptr;
  sdk::ads::AdNetwork* net = nullptr;
  std::vector<Seen> seen;

 private:
  void Note(const std::string& what, const std::string& placement) {
    seen.push_back({what, placement, inside_});
  }
  void Listen() {
    game::EventCenter::AddListener(game::EventType::ActionChange,
                                   game::CallBack<game::ActionEnum, int, bool>(
                                       this, [this](const game::ActionEnum& a, const int&, const bool&) {
                                         Note(std::to_string(int(a)), "");
                                       }));
    auto listen = [this](game::EventType type, const char* name, const void* owner) {
      std::string label = name;
      game::EventCenter::AddListener(
          type,
          game::CallBack<std::string>(owner, [this, label](const std::string& id) { Note(label, id); }));
    };
    listen(game::EventType::VideoClose, "VideoClose", &owners_[0]);
    listen(game::EventType::InterstitialClose, "InterstitialClose", &owners_[1]);
    listen(game::EventType::AdsClose, "AdsClose", &owners_[2]);
  }
  static engine::Node* Stretched(engine::Node& parent, const char* name) {
    engine::Node* n = parent.AddChild(name);
    n->rect().Stretch();
    return n;
  }

  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<game::TableFixture> tables_;
  size_t toastsFrom_ = 0;
  bool inside_ = false;
  char owners_[3] = {};
};

}  // namespace ads_test
