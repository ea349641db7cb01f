#include "playbot/PlayBot.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/ImageIO.h"
#include "engine/runner/Actions.h"
#include "engine/runner/UiQuery.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/EnumUIType.h"
#include "game/core/PanelRegistry.h"
#include "game/core/UIManager.h"
#include "game/player/LocalData.h"
#include "game/player/PlayerData.h"
#include "game/player/PlayerJson.h"
#include "game/player/SaveManager.h"
#include "sdk/ads/AdListeners.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/ads/FullscreenAds.h"
#include "sdk/publisher/StorePages.h"
#include "sdk/saveslot/Json.h"

namespace playbot {

namespace {

bool IsInside(const engine::Node* n, const engine::Node* ancestor) {
  for (; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A control a player takes for "go back": the screens name theirs so.
bool IsLeaveControl(const std::string& name) {
  std::string n = Lower(name);
  // A dialog's right button is its confirmation, which closes it.
  for (const char* word : {"back", "close", "cancel", "rightbutton", "返回", "关闭"})
    if (n.find(word) != std::string::npos) return true;
  return false;
}

bool InsideAd(const engine::Node* n) {
  for (; n; n = n->parent())
    if (n->name().rfind("AdView_", 0) == 0) return true;
  return false;
}

// A screen that opens a panel not built yet meets the panel manager's "no asset" line. That is a
// screen still to come, not a fault; once its prefab exists the same line counts again.
bool IsScreenStillToCome(const std::string& line) {
  const std::string mark = " UI 资源空了";
  size_t at = line.find(mark);
  if (at == std::string::npos || at == 0) return false;
  std::filesystem::path prefab =
      std::filesystem::path(AC_TEST_ASSETS) / "Resources" / "UiPanel" / (line.substr(0, at) + ".json");
  std::error_code ec;
  return !std::filesystem::exists(prefab, ec);
}

}  // namespace

// --- the ad network's promises, heard as a screen hears them

struct PlayBot::Listeners : sdk::ads::RewardedVideoListener, sdk::ads::InterstitialListener {
  explicit Listeners(PlayBot& b) : bot(b) {}
  PlayBot& bot;
  void onAdVideoStartEvent(const sdk::ads::AdEvent& e) override { bot.OnShow("rewarded", e.placementId); }
  void onAdVideoClosedEvent(const sdk::ads::AdEvent& e) override { bot.OnClose("rewarded", e.placementId); }
  void onReward(const sdk::ads::AdEvent& e) override { bot.OnReward(e.placementId); }
  void onInterstitialAdShow(const sdk::ads::AdEvent& e) override {
    bot.OnShow("interstitial", e.placementId);
  }
  void onInterstitialAdClose(const sdk::ads::AdEvent& e) override {
    bot.OnClose("interstitial", e.placementId);
  }
};

PlayBot::PlayBot(testsupport::GameHarness& game, uint64_t seed) : game_(game), rng_(seed) {
  listeners_ = new Listeners(*this);
  sdk::ads::RewardedVideoAd::Instance().AddListener(listeners_);
  sdk::ads::InterstitialAd::Instance().AddListener(listeners_);
  // A store page must not open the desktop's browser.
  sdk::publisher::StorePages::Get().SetLauncher(
      [](const std::vector<std::string>&, std::string&) { return true; });
  logListener_ = engine::Log::AddListener([this](const engine::LogLine& line) {
    if (line.level == engine::LogLevel::Error && !IsScreenStillToCome(line.text))
      Problem("error line: " + line.text);
  });
}

PlayBot::~PlayBot() {
  engine::Log::RemoveListener(logListener_);
  sdk::ads::RewardedVideoAd::Instance().RemoveListener(listeners_);
  sdk::ads::InterstitialAd::Instance().RemoveListener(listeners_);
  sdk::publisher::StorePages::Get().Reset();
  delete listeners_;
}

void PlayBot::OnShow(const std::string& format, const std::string& placement) {
  Show& s = shows_[format];
  if (s.open) Problem(format + " " + placement + " began while " + s.placement + " was not closed");
  s = Show{true, false, placement};
  ++figures_.adsShown;
}

void PlayBot::OnClose(const std::string& format, const std::string& placement) {
  Show& s = shows_[format];
  if (!s.open) Problem(format + " " + placement + " closed twice or without a show");
  s.open = false;
  ++figures_.adsClosed;
}

void PlayBot::OnReward(const std::string& placement) {
  Show& s = shows_["rewarded"];
  if (s.rewarded) Problem("rewarded " + placement + " paid twice for one show");
  if (s.placement.empty()) Problem("rewarded " + placement + " paid without a show");
  s.rewarded = true;
  ++figures_.rewards;
}

void PlayBot::Problem(const std::string& text) {
  // One line per fault and screen, so an hour's run reports what went wrong, not how often.
  std::string line = text + " (on " + TopName() + ")";
  if (std::find(figures_.problems.begin(), figures_.problems.end(), line) == figures_.problems.end())
    figures_.problems.push_back(line);
}

double PlayBot::Now() const { return const_cast<testsupport::GameHarness&>(game_).engine().clock().time(); }

std::string PlayBot::TopName() const {
  game::UIManager* ui = game::UIManager::Instance;
  if (!ui || ui->UiShowList.empty()) return "none";
  return game::EnumUITypeName(ui->UiShowList.back());
}

void PlayBot::Play(double gameSeconds) {
  const double end = Now() + gameSeconds;
  while (Now() < end && !game_.engine().quitRequested()) Step();
  if (!game_.engine().quitRequested()) CheckSave();
  figures_.gameSeconds += gameSeconds;
}

void PlayBot::Step() {
  ++steps_;
  std::string top = TopName();
  figures_.screens.insert(top);
  stepsOnTop_ = top == lastTop_ ? stepsOnTop_ + 1 : 0;
  lastTop_ = top;

  std::uniform_real_distribution<double> unit(0, 1);
  sdk::ads::AdNetwork* net = sdk::ads::AdNetwork::Current();
  double r = unit(rng_);
  if (net && net->CurrentFullscreen()) {
    // A full-screen ad: mostly watched to its end, sometimes closed early, sometimes tapped.
    if (r < 0.55 && net->FinishFullscreen())
      ++figures_.fullscreenFinished;
    else if (r < 0.8 && net->AbandonFullscreen())
      ++figures_.fullscreenAbandoned;
    else
      TapRandomControl();
  } else if (r < 0.06) {
    if (!ScrollRandomList()) TapRandomControl();
  } else if (r < 0.08) {
    OpenRandomScreen();
  } else if (r < 0.11) {
    game_.Wait(1 + 4 * unit(rng_));  // let timers, videos and auto-loads run
  } else if (!TapRandomControl()) {
    if (r < 0.5)
      game_.Key(engine::Key::Escape);
    else
      OpenRandomScreen();
  }
  game_.Wait(0.15 + 0.5 * unit(rng_));

  if (stepsOnTop_ == 30 || steps_ % 23 == 0) CheckLeave();
  if (steps_ % 211 == 0) CheckSave();
}

bool PlayBot::TapRandomControl() {
  engine::Engine& e = game_.engine();
  engine::Vec2i screen = e.screenSize();
  std::vector<engine::Node*> roots{&e.overlay()};
  for (engine::Node* p : engine::ShownPanels(e)) roots.push_back(p);
  std::vector<engine::Selectable*> all;
  for (engine::Node* root : roots) root->GetComponentsInChildren<engine::Selectable>(all, false);
  std::vector<engine::Node*> tappable;
  for (engine::Selectable* s : all) {
    if (!s->IsActive() || !s->IsInteractable()) continue;
    if (s->node()->GetComponent<engine::InputField>()) continue;  // typing is not part of this play
    engine::Vec2 p = engine::ScreenCentre(*s->node());
    if (p.x < 0 || p.y < 0 || p.x >= float(screen.x) || p.y >= float(screen.y)) continue;
    // Only what a finger there would press: the top-most thing at its centre is this control.
    if (!IsInside(e.ui().HitTest(p), s->node())) continue;
    if (std::find(tappable.begin(), tappable.end(), s->node()) == tappable.end())
      tappable.push_back(s->node());
  }
  if (tappable.empty()) return false;
  engine::Node* pick = tappable[std::uniform_int_distribution<size_t>(0, tappable.size() - 1)(rng_)];
  engine::TapAt(game_.session(), engine::ScreenCentre(*pick));
  ++figures_.taps;
  return true;
}

bool PlayBot::ScrollRandomList() {
  std::vector<engine::ScrollList*> lists;
  for (engine::Node* p : engine::ShownPanels(game_.engine()))
    p->GetComponentsInChildren<engine::ScrollList>(lists, false);
  if (lists.empty()) return false;
  engine::ScrollList* list = lists[std::uniform_int_distribution<size_t>(0, lists.size() - 1)(rng_)];
  std::uniform_real_distribution<float> unit(0, 1);
  list->SetNormalizedPosition({unit(rng_), unit(rng_)});
  ++figures_.scrolls;
  return true;
}

void PlayBot::OpenRandomScreen() {
  game::UIManager* ui = game::UIManager::Instance;
  if (!ui) return;
  // Only panels that take no data: the others are opened by the screens that own their data. A
  // player without an occupation is kept on the occupation screen, never on the hub (which reads
  // the occupation's row).
  bool chosen = game::LocalData::playerData && game::LocalData::playerData->worktype != 0;
  std::vector<game::EnumUIType> panels;
  for (const auto& entry : game::PanelRegistry::All())
    if (!entry.openData && entry.ui != game::EnumUIType::LoginPanel &&
        (chosen || entry.ui != game::EnumUIType::MainPanel))
      panels.push_back(entry.ui);
  if (panels.empty()) return;
  game::EnumUIType pick = panels[std::uniform_int_distribution<size_t>(0, panels.size() - 1)(rng_)];
  openedDirectly_ = game::EnumUITypeName(pick);
  ui->OpenUI(pick);
  ++figures_.opens;
}

void PlayBot::CheckLeave() {
  game::UIManager* ui = game::UIManager::Instance;
  sdk::ads::AdNetwork* net = sdk::ads::AdNetwork::Current();
  if (!ui || ui->UiShowList.size() < 2 || (net && net->CurrentFullscreen()))
    return;  // the bottom screen is home
  const std::string top = TopName();
  const size_t depth = ui->UiShowList.size();
  std::vector<engine::Node*> shown = engine::ShownPanels(game_.engine());
  if (shown.empty()) return;
  engine::Node* panel = shown.front();
  std::vector<engine::Selectable*> controls;
  panel->GetComponentsInChildren<engine::Selectable>(controls, false);
  ++figures_.leaveChecks;
  engine::Vec2i screen = game_.engine().screenSize();
  std::string tried;
  for (engine::Selectable* s : controls) {
    if (!s->IsActive() || !s->IsInteractable() || !IsLeaveControl(s->node()->name())) continue;
    engine::Vec2 p = engine::ScreenCentre(*s->node());
    if (p.x < 0 || p.y < 0 || p.x >= float(screen.x) || p.y >= float(screen.y)) continue;
    engine::Node* hit = game_.engine().ui().HitTest(p);
    // A window above the screens (the platform's login, the compliance kit) is answered first;
    // an ad over the way back is a fault of the screen's layout.
    // A screen the bot opened by itself over another may sit under that screen's ads, which no
    // player would see; there the check waits too.
    if (hit && !IsInside(hit, panel) && (!InsideAd(hit) || top == openedDirectly_)) return;
    if (!IsInside(hit, s->node())) {
      tried += " " + s->node()->name() + " (under " + (hit ? hit->name() : std::string("nothing")) + ")";
      continue;
    }
    engine::TapAt(game_.session(), p);
    ++figures_.taps;
    game_.Wait(1.0);
    if (TopName() != top || ui->UiShowList.size() != depth) return;
    Problem(top + "'s " + s->node()->name() + " did not leave it");
    return;
  }
  if (tried.empty())
    Problem(top + " has no back or close control");
  else
    Problem(top + "'s way back cannot be tapped:" + tried);
}

void PlayBot::CheckSave() {
  if (!game::SaveManager::instance || !game::LocalData::playerData) return;
  ++figures_.saveChecks;
  game::SaveManager::instance->Save();
  game_.Frames(1);
  std::string file;
  if (!engine::ReadFileBytes(game_.dataDir() / "saves" / "slot0.json", file)) {
    Problem("no save file after a save");
    return;
  }
  saveslot::JsonValue root;
  const saveslot::JsonValue* data = nullptr;
  const saveslot::JsonValue* record = nullptr;
  if (saveslot::ParseJson(file, root) && (data = root.Find("data")) && (record = data->Find("SaveManager"))) {
    std::string text = record->kind == saveslot::JsonValue::Kind::String
                           ? record->text
                           : file.substr(record->begin, record->end - record->begin);
    std::unique_ptr<game::PlayerData> read;
    if (game::PlayerDataFromJson(text, read) == game::PlayerTextKind::Record && read &&
        game::PlayerDataToJson(*read) == game::PlayerDataToJson(*game::LocalData::playerData))
      return;
  }
  Problem("the save on disk does not read back as the live record");
}

std::string Figures::Summary() const {
  std::ostringstream s;
  s << gameSeconds / 60 << " min of game time: " << taps << " taps, " << scrolls << " list pages, " << opens
    << " screens opened directly, " << screens.size() << " screens visited (";
  bool first = true;
  for (const auto& name : screens) s << (first ? "" : " ") << name, first = false;
  s << "), " << adsShown << " full-screen ads shown (" << fullscreenFinished << " watched, "
    << fullscreenAbandoned << " closed early), " << adsClosed << " closed, " << rewards << " rewards, "
    << leaveChecks << " leave checks, " << saveChecks << " save checks, " << problems.size() << " problems";
  return s.str();
}

}  // namespace playbot
