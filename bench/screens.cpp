// The frame budget of every screen of the game in its heaviest state: for each row of the table
// below, a frame of the game's logic and layout (headless, the null renderer placing every node
// and counting its draws) and the same frame drawn by the software renderer at 540x960, with the
// renderer leaving out what later opaque draws hide (as it does) and with every draw carried out.
//
// Each row is played from a fresh boot as a scenario would play it (taps, waits, the test
// shortcuts `open`, `give`, `reward` and `ad show`), its claims checked on the way (`expect-top`,
// `expect-count`, ...), then the frames are measured. A run covers a few seconds of game time,
// so timed screens (the sport interlude, a challenge's countdown) are held where they stand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "engine/Log.h"
#include "engine/app/Session.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/runner/ScenarioRunner.h"
#include "game/GameSetup.h"
#include "game/core/TimerManager.h"
#include "game/core/TimerNames.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/player/LocalData.h"
#include "game/screens/modes/RefusePanel.h"
#include "game/startup/StartupScene.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/BannerAd.h"
#include "sdk/ads/NativeAd.h"
#include "sdk/publisher/ComplianceKit.h"

namespace {

constexpr engine::Vec2i kScreen{540, 960};
// Frames measured in one repetition: five seconds of game time headless, one second drawn.
constexpr int kLogicFrames = 300;
constexpr int kDrawnFrames = 60;

// Past the login as a new player: the agreement ticked, joined, the compliance kit answered.
// A new player lands on the occupation chooser.
const std::string kNewPlayer =
    "frames 5; tap AgreeTip; wait 0.2; tap JoinButton; frames 2; wait 0.2; compliance adult; frames 5";
// Past the login as a player far into the game (the record below), to the hub, every ad
// placement loaded.
const std::string kVeteran =
    "frames 2; load-player $VETERAN; tap AgreeTip; wait 0.2; tap JoinButton; frames 5; expect-top MainPanel; "
    "ad load; ads-ready";
// Ten banners of the first size stacked down the screen, as the banner screens lay them out.
const std::string kTenBanners =
    "ad show 604 b9319f09bd1ed6 12 75 515 77; ad show 604 b59229ed96f565 12 162 515 77; "
    "ad show 604 b56eebc87154bc 12 249 515 77; ad show 604 b73dfdc23d35bd 12 336 515 77; "
    "ad show 604 bcb2b7b115a0f5 12 423 515 77; ad show 604 b25a26266097ac 12 510 515 77; "
    "ad show 604 bba1f6cc31174a 12 597 515 77; ad show 604 bad2507aa90dc2 12 684 515 77; "
    "ad show 604 bfa4fa58363992 12 771 515 77; ad show 604 bd4ea1b9a1d396 12 858 515 77; frames 3";

struct Game;
using Hold = void (*)(Game&);

struct Row {
  const char* screen;
  const char* state;
  std::string scenario;
  Hold hold = nullptr;  // brings the state the last step further, or holds its clock
};

void HoldTimer(std::string_view name) {
  if (game::TimerManager::Instance) game::TimerManager::Instance->BreakTimer(name);
}

// The fullest screenful of the refusal mode's format (3 banners, 4 natives) that 50 deals give.
void FullScreenful(int32_t format) {
  auto* refuse =
      dynamic_cast<game::RefusePanel*>(game::UIManager::Instance->ShowUiList[game::EnumUIType::RefusePanel]);
  if (!refuse) return;
  auto deal = [&] {
    refuse->DeleteRefuseShow();
    refuse->ShowRefuseList(format);
    return refuse->ShowList.size();
  };
  size_t most = 0;
  for (int i = 0; i < 50; ++i) most = std::max(most, deal());
  for (int i = 0; i < 200 && deal() < most; ++i) {
  }
}

const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"LoginPanel", "login", "frames 5; expect-top LoginPanel"},
      {"MessagePanel", "joining without the tick",
       "frames 5; tap JoinButton; frames 3; expect-top MessagePanel"},
      {"AgreementPanel", "the agreement's text",
       "frames 5; tap ContentPanel; frames 3; expect-top AgreementPanel"},
      {"OccupationPanel", "a new player's choice", kNewPlayer + "; expect-top OccupationPanel"},
      {"MainPanel", "video playing, ten banners",
       kVeteran + "; wait 4; " + kTenBanners + "; expect-top MainPanel"},
      {"HeadInfoPanel", "high level", kVeteran + "; open HeadInfoPanel; frames 5; expect-top HeadInfoPanel"},
      {"BackPackPanel", "every item", kVeteran + "; open BackPackPanel; frames 5; expect-top BackPackPanel"},
      {"SettingPanel", "settings", kVeteran + "; open SettingPanel; frames 5; expect-top SettingPanel"},
      {"AdsPanel", "the catalogue", kVeteran + "; open AdsPanel; wait 0.5; expect-top AdsPanel"},
      {"BannerListPanel", "ten banners",
       kVeteran + "; open BannerListPanel; wait 0.5; expect-top BannerListPanel"},
      {"NativeListPanel", "a page of natives",
       kVeteran + "; open NativeListPanel; wait 0.5; expect-top NativeListPanel"},
      {"BannerSelectPanel", "613, the tallest banners",
       kVeteran + "; open BannerSelectPanel 613; wait 0.5; expect-top BannerSelectPanel"},
      {"NativeSelectPanel", "621, portrait video",
       kVeteran + "; open NativeSelectPanel 621; wait 0.5; expect-top NativeSelectPanel"},
      {"VideoPanel", "rewarded video playing",
       kVeteran + "; open VideoPanel 601; wait 0.5; tap ShowButton; wait 0.5; expect-top VideoPanel"},
      {"InterstitialFullPanel", "full interstitial showing",
       kVeteran + "; open InterstitialFullPanel 602; wait 0.5; tap ShowButton; wait 0.5"},
      {"InterstitialMiniPanel", "mini interstitial showing",
       kVeteran + "; open InterstitialMiniPanel 603; wait 0.5; tap ShowButton; wait 0.5"},
      {"TiktokPanel", "the feed, a video playing",
       kVeteran + "; wait 0.2; tap 沉浸模式Button; frames 3; expect-top TiktokPanel; wait 2"},
      {"RefusePanel", "banners, full screenful",
       kVeteran + "; open RefusePanel; frames 3; expect-top RefusePanel", [](Game&) { FullScreenful(3); }},
      {"RefusePanel", "natives, full screenful",
       kVeteran + "; open RefusePanel; frames 3; expect-top RefusePanel", [](Game&) { FullScreenful(4); }},
      {"CjModePanel", "the mode menu",
       kVeteran + "; wait 0.2; tap 挑战模式Button; frames 3; expect-top CjModePanel"},
      {"HurdlePanel", "every level open", kVeteran + "; open HurdlePanel; frames 3; expect-top HurdlePanel"},
      {"GamePanel", "level 36 running, all banners",
       kVeteran + "; open GamePanel 36; frames 3; wait 0.2; tap StartButton; frames 2; wait 0.2; tap "
                  "rightButton; frames 5; "
                  "expect-top GamePanel",
       [](Game&) { HoldTimer(game::TimerNames::GameTime); }},
      {"SportPanel", "counting down", kVeteran + "; open SportPanel; frames 3; expect-top SportPanel; wait 1",
       [](Game&) { HoldTimer(game::TimerNames::SportTime); }},
      {"IllustratedBookPanel", "all tab, every card ready",
       kVeteran + "; open IllustratedBookPanel; frames 3; wait 0.2; tap All_tog; frames 30; "
                  "expect-top IllustratedBookPanel"},
      {"AdsInfoPanel", "a card", kVeteran + "; open AdsInfoPanel 6011; frames 5; expect-top AdsInfoPanel"},
      {"AchievementPanel", "all tab, every row reached",
       kVeteran +
           "; open AchievementPanel; frames 3; wait 0.2; tap AllTip; frames 5; expect-top AchievementPanel"},
      {"AchievementInfoPanel", "an achievement",
       kVeteran + "; open AchievementInfoPanel 1001; frames 5; expect-top AchievementInfoPanel"},
      {"TaskPanel", "five tasks", kVeteran + "; open TaskPanel; frames 5; expect-top TaskPanel"},
      {"RankPanel", "the ranking", kVeteran + "; open RankPanel; frames 10; expect-top RankPanel"},
      {"RewardPanel", "13 items",
       kVeteran +
           "; reward 10020 100 10010 50 10030 5 21101 3 22101 2 22201 4 23101 1 23201 2 23301 1 24101 6 "
           "24201 1 25003 1 26001 2; frames 3; wait 2; expect-top RewardPanel"},
      {"ItemInfoPanel", "an item over the reward screen",
       kVeteran + "; reward 10020 100 10010 50; frames 3; wait 2; tap ItemSample; frames 3; expect-top "
                  "ItemInfoPanel"},
  };
  return rows;
}

// A player far into the game: every occupation's level reached, every item in the bag (enough
// to make every card of the book), every level with its three stars, every action counted far
// past every achievement, half of them claimed.
std::string VeteranRecord() {
  game::GameDataManager* g = game::GameDataManager::ins;
  std::ostringstream out;
  out << R"({"id":"bench-veteran","isSignID":true,"ExpCur":40000,"hurdleCur":36,"worktype":2003,)";
  out << R"("achivementDic":{)";
  bool first = true;
  int n = 0;
  for (const auto& [id, row] : g->成就Data->GetDic()) {
    out << (first ? "" : ",") << '"' << id << "\":" << (n++ % 2 ? "true" : "false");
    first = false;
  }
  out << R"(},"adsFirst":[601,602,603,604,605,606,607,608,609,610,611,612,613,614,615,616,617,618,619,620,621],)";
  out << R"("actionDic":{)";
  first = true;
  for (const auto& [id, row] : g->行为Data->GetDic()) {
    out << (first ? "" : ",") << '"' << id << "\":1000000";
    first = false;
  }
  out << R"(},"backpackDic":{)";
  first = true;
  for (const auto& [id, row] : g->道具Data->GetDic()) {
    out << (first ? "" : ",") << '"' << id << "\":99999";
    first = false;
  }
  out << R"(},"hurdleDic":{)";
  for (int level = 1; level <= 36; ++level)
    out << (level > 1 ? "," : "") << '"' << level
        << R"(":{"首次达到一星":true,"首次达到二星":true,"首次达到三星":true})";
  out << "}}";
  return out.str();
}

std::string Trim(std::string s) {
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// What one boot leaves in the process that the next must not find: the player record and the
// compliance kit's answer.
struct FreshProcess {
  FreshProcess() {
    game::LocalData::playerData.reset();
    sdk::publisher::ComplianceKit::Get().Reset();
  }
};

// The game booted at 540x960 and played to a row's state.
struct Game {
  FreshProcess fresh;
  bench::BootedGame booted;
  engine::Session& session;
  std::string error;

  explicit Game(const Row& row) : booted(game::BuildStartupScene, kScreen), session(*booted.session) {
    game::RegisterGameScenarioCommands();
    session.Frames(2);
    const std::filesystem::path veteran = booted.data / "veteran.json";
    std::ofstream(veteran) << VeteranRecord();
    std::string text;
    std::stringstream in(row.scenario);
    for (std::string command; std::getline(in, command, ';');) {
      command = Trim(command);
      if (auto at = command.find("$VETERAN"); at != std::string::npos)
        command.replace(at, 8, veteran.string());
      if (!command.empty()) text += command + "\n";
    }
    engine::ScenarioReport report = engine::ScenarioRunner(session).RunText(text, row.screen);
    if (!report.ok()) {
      error = report.message;
      return;
    }
    if (row.hold) row.hold(*this);
    session.Frames(10);
    engine::Log::ClearMemory();
  }
  int AdsShown() const {
    auto& net = sdk::ads::AdNetwork::Get();
    int n = 0;
    for (const std::string& id : net.banner().Placements()) n += net.IsShowing(id);
    for (const std::string& id : net.native().Placements()) n += net.IsShowing(id);
    return n;
  }
};

// `cull` false: every draw carried out, as before hidden ones were left out (the comparison).
void Measure(benchmark::State& state, const Row& row, bool drawn, bool cull = true) {
  Game g(row);
  if (!g.error.empty()) {
    state.SkipWithError(g.error.c_str());
    return;
  }
  std::unique_ptr<engine::Renderer> software;
  if (drawn) {
    software = engine::CreateOffscreenRenderer(kScreen);
    if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(software.get())) sdl->SetOcclusionCulling(cull);
    g.session.SetRenderer(software.get());
    g.session.Frames(5);  // the art rasterised, the text laid out
  }
  for (auto _ : state) g.session.Step();
  state.counters["ads"] = g.AdsShown();
  if (software) {
    const auto& stats = software->stats();
    state.counters["draws"] = double(stats.textures + stats.fills);
    if (auto* sdl = dynamic_cast<engine::SdlRenderer*>(software.get())) {
      state.counters["culled"] = sdl->culledDraws();
      state.counters["trimmed"] = sdl->trimmedDraws();
    }
  }
  g.session.SetRenderer(nullptr);
}

const int registered = [] {
  for (const Row& row : Rows()) {
    const std::string name = std::string(row.screen) + "/" + row.state;
    benchmark::RegisterBenchmark(("BM_LogicAndLayout/" + name).c_str(),
                                 [&row](benchmark::State& s) { Measure(s, row, false); })
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(kLogicFrames);
    benchmark::RegisterBenchmark(("BM_Software540x960/" + name).c_str(),
                                 [&row](benchmark::State& s) { Measure(s, row, true); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kDrawnFrames);
    benchmark::RegisterBenchmark(("BM_Software540x960EveryDraw/" + name).c_str(),
                                 [&row](benchmark::State& s) { Measure(s, row, true, false); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kDrawnFrames);
  }
  return 0;
}();

}  // namespace
