// A frame of the collection book showing a full page of glowing cards (every card can be
// synthesised, so each has its rotating light and star burst on): the frame's logic and layout
// with the null renderer, and the same frame drawn by the software renderer at 540x960.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/app/Session.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScrollList.h"
#include "game/startup/StartupScene.h"
#include "game/core/ToggleEx.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"
#include "game/screens/progress/AdsSample.h"
#include "game/screens/progress/IllustratedBookPanel.h"
#include "game/screens/progress/ProgressLook.h"

namespace {

// A booted session with the book open, shared by both benchmarks through TheBook. The
// constructor's order matters: empty data directory, session, player, items, then the panel.
struct Book {
  std::unique_ptr<engine::Session> session;
  game::IllustratedBookPanel* panel = nullptr;

  Book() {
    engine::Log::SetConsole(false);
    engine::SessionOptions o;
    o.headless = true;
    o.screen = {540, 960};
    o.dataDir = std::filesystem::temp_directory_path() / "adcollector-bench-progress";
    // Clears what an earlier run saved, before the session is given the directory.
    std::filesystem::remove_all(o.dataDir);
    session = std::make_unique<engine::Session>(o, game::BuildStartupScene);
    session->Boot();
    session->Frames(3);
    game::LocalData::playerData = std::make_unique<game::PlayerData>();
    // Grants the needs of each entry in turn, before the panel opens, so that it opens on cards
    // whose ingredients are already held.
    for (int32_t id : game::GameDataManager::ins->图鉴Data->GetList())
      for (const auto& [item, need] : game::ReadItemList(game::PokedexRow(id)->合成条件(), "合成条件"))
        game::LocalData::playerData->AddItem(item, need);
    game::UIManager::Instance->OpenUI(game::EnumUIType::IllustratedBookPanel);
    session->Frames(3);
    panel = dynamic_cast<game::IllustratedBookPanel*>(
        game::UIManager::Instance->ShowUiList[game::EnumUIType::IllustratedBookPanel]);
    panel->all_tog->SetIsOn(true);
    // Lets the toggle's change play out before anything is measured.
    session->Frames(30);
  }
  ~Book() {
    // The session goes first, while the player data it may still read exists.
    session.reset();
    game::LocalData::playerData.reset();
  }
  std::vector<game::AdsSample*> Visible() const {
    std::vector<game::AdsSample*> out;
    // Skips positions with no item and items that are inactive, so the result can be shorter than
    // count().
    for (int i = 0; i < panel->rect->count(); ++i)
      if (engine::Node* item = panel->rect->ItemAt(i); item && item->activeInHierarchy())
        out.push_back(item->GetComponent<game::AdsSample>());
    return out;
  }
  int glowing() const {
    int n = 0;
    // Looks at bgEffect alone: a card with only iconEffect on is not counted.
    for (game::AdsSample* c : Visible()) n += c->bgEffect && c->bgEffect->activeInHierarchy();
    return n;
  }
  // 0: both effects; 1: the star bursts off; 2: the rotating lights off; 3: both off.
  void Effects(int mode) {
    // Touches just the cards visible now. Mode 1, for example, leaves bgEffect off and iconEffect
    // on; mode 3 matches neither test and turns both off.
    for (game::AdsSample* c : Visible()) {
      if (c->bgEffect) c->bgEffect->SetActive(mode == 0 || mode == 2);
      if (c->iconEffect) c->iconEffect->SetActive(mode == 0 || mode == 1);
    }
  }
};

Book& TheBook() {
  // Built on the first call and kept, so repeated runs of the benchmarks don't boot the game
  // again.
  static Book book;
  return book;
}

void BM_BookFrameLogicAndLayout(benchmark::State& state) {
  Book& b = TheBook();
  // The book is shared, so the mode is set at the start of each run rather than inherited from the
  // last one.
  b.Effects(0);
  for (auto _ : state) b.session->Step();
  state.counters["glowing_cards"] = b.glowing();
}
BENCHMARK(BM_BookFrameLogicAndLayout)->Unit(benchmark::kMicrosecond);

void BM_BookFrameSoftware540x960(benchmark::State& state) {
  Book& b = TheBook();
  b.Effects(int(state.range(0)));
  std::unique_ptr<engine::Renderer> r = engine::CreateOffscreenRenderer({540, 960});
  for (auto _ : state) {
    // The same Step as in the benchmark above is timed here too; with mode 0, the difference
    // between the two is the software drawing.
    b.session->Step();
    b.session->engine().RenderTo(*r);
  }
  state.counters["glowing_cards"] = b.glowing();
}
// Comparing 0 with 3 gives the cost of both effects together; 1 and 2 tell them apart.
BENCHMARK(BM_BookFrameSoftware540x960)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
