/*
 * Runs the ranking screen as a chain of asynchronous steps: opening submits the player's figures,
 * the answer starts a read of the chosen board, and that answer becomes the rows of the list and
 * the footer. A tab change reads again, but only once the submission has answered. Two counters
 * tell current answers from stale ones, session_ for the submission and request_ for the reads,
 * and closing advances both. Show hides the tip text, so code that wants a tip sets it after
 * calling Show.
 */
#include "game/screens/progress/RankPanel.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/Services.h"
#include "game/core/ToggleEx.h"
#include "game/platform/TapTapManager.h"
#include "game/player/LocalData.h"
#include "game/screens/progress/ProgressLook.h"

namespace game {

namespace pub = sdk::publisher;

// The order is shared by index with the cases of PlayerFigure and the tab names in Controls, so a
// board added or moved here must change in both.
const std::vector<RankBoard>& RankBoards() {
  static const std::vector<RankBoard> boards = {
      {"rank_level", "等级", "级"},
      {"rank_cards", "图鉴", "张"},
      {"rank_closed", "关广告", "个"},
  };
  return boards;
}

double PlayerFigure(size_t index) {
  PlayerData* p = LocalData::playerData.get();
  if (!p) return 0;
  switch (index) {
    case 0:
      return p->GetLevel();
    case 1:
      return double(p->pokedexDic.size());
    case 2: {
      const int32_t* closed = p->actionDic.find(std::to_string(int32_t(ActionEnum::累计关闭广告数量)));
      return closed ? *closed : 0;
    }
    default:
      return 0;
  }
}

std::vector<RankRow> RankRows(const std::vector<pub::RankingEntry>& entries, const std::string& myObjectId) {
  std::vector<RankRow> rows;
  rows.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    const pub::RankingEntry& e = entries[i];
    RankRow row;
    row.value = e.value;
    // Only neighbours are compared, so the entries must come sorted by figure. A tie copies the
    // number above and the next different figure takes its position: 90, 80, 80, 70 gives 1, 2, 2,
    // 4.
    row.rank = i > 0 && e.value == entries[i - 1].value ? rows.back().rank : int(i) + 1;
    // With no id for the player no row is marked, even if an entry's own id is empty.
    row.mine = e.user && !myObjectId.empty() && e.user->objectId == myObjectId;
    std::string name = e.user ? e.user->Get("nickname") : std::string();
    // The username of an anonymous account is not shown; such a row falls through to the names
    // below.
    if (name.empty() && e.user && !e.user->anonymous) name = e.user->username;
    if (row.mine) name = name.empty() ? "我" : name + "（我）";
    if (name.empty()) name = "神秘玩家";
    row.name = name;
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<ControlRow> RankPanel::Controls() {
  std::vector<ControlRow> rows = {
      Control("backButton", backBtn, Closes(EnumUIType::RankPanel)),
      Control("RectPanel", rect),
      Control("MyRankTip", mine_txt),
      Control("EmptyTip", tip_txt),
  };
  // Sized before the loop, which hands each slot to its row; growing the vector afterwards could
  // move the slots.
  tabs.assign(RankBoards().size(), nullptr);
  static const char* kTabs[] = {"LevelTog", "CardTog", "CloseTog"};
  for (size_t i = 0; i < tabs.size() && i < std::size(kTabs); ++i)
    rows.push_back(Control(kTabs[i], tabs[i], [this, i](bool on) {
      // Both changes of a toggle recolour its label, but only the one to on selects a board, so
      // the tab being left does not start a read.
      TintTab(i, on);
      if (on) Select(i);
    }));
  return rows;
}

void RankPanel::TintTab(size_t index, bool on) {
  engine::Node* label = index < tabs.size() && tabs[index] ? tabs[index]->node()->FindDeep("Label") : nullptr;
  if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr)
    t->color = on ? look::kTabSelected : look::kTabIdleBook;
}

void RankPanel::InitPanel() {
  UiPanel::InitPanel();
  for (size_t i = 0; i < tabs.size(); ++i) TintTab(i, tabs[i] && tabs[i]->isOn());
  rect->fillItem = [this](int index, engine::Node* item) { RectTransform(index, item); };
}

void RankPanel::RectTransform(int index, engine::Node* sample) {
  auto* row = sample ? sample->GetComponent<RankSample>() : nullptr;
  if (row && index >= 0 && size_t(index) < rows_.size())
    row->Show(rows_[size_t(index)], RankBoards()[board_].unit);
}

void RankPanel::OpenPanel() {
  UiPanel::OpenPanel();
  open_ = true;
  // The player's figures go to the platform first, so the board read after holds them.
  std::vector<std::pair<std::string, double>> figures;
  for (size_t i = 0; i < RankBoards().size(); ++i)
    figures.emplace_back(RankBoards()[i].name, PlayerFigure(i));
  // Clears the rows of an earlier visit at once and fills the footer from the live record while
  // the platform is asked.
  Show({});
  tip_txt->text = kLoadingText;
  tip_txt->node()->SetActive(true);
  TapTapManager* tap = Service<TapTapManager>();
  if (!tap) {
    Fail();
    return;
  }
  // Until the submission answers, Select only stores the board, and the Read that follows fetches
  // the one chosen last.
  submitted_ = false;
  uint64_t session = ++session_;
  std::weak_ptr<int> alive = alive_;
  tap->SubmitFigures(std::move(figures)).Then([this, alive, session](const pub::Task<pub::Void>& t) {
    // The weak pointer is tested first: if the panel is gone, the short circuit keeps its members
    // from being read.
    if (!alive.lock() || session != session_ || !open_) return;
    // A failed submission is only logged, because the board can still be read without the new
    // figures.
    if (t.faulted()) engine::Log::Warning("排行榜成绩提交失败: " + t.error().message);
    submitted_ = true;
    Read();
  });
}

void RankPanel::ClosePanel() {
  UiPanel::ClosePanel();
  open_ = false;
  ++session_;  // answers still on their way are dropped
  ++request_;
}

void RankPanel::Select(size_t index) {
  if (index >= RankBoards().size()) return;
  board_ = index;
  // Boards are read once the player's own figures are in them.
  if (open_ && submitted_) Read();
}

void RankPanel::Read() {
  TapTapManager* tap = Service<TapTapManager>();
  if (!tap) {
    Fail();
    return;
  }
  // Each read takes a new number. If read 5 starts before read 4 has answered, the answer to 4 is
  // dropped, whichever arrives first, so a slow board cannot replace the one chosen after it.
  uint64_t request = ++request_;
  std::weak_ptr<int> alive = alive_;
  tap->ReadBoard(RankBoards()[board_].name, kLimit)
      .Then([this, alive, request](const pub::Task<std::vector<pub::RankingEntry>>& t) {
        if (!alive.lock() || request != request_ || !open_) return;
        if (t.faulted()) {
          engine::Log::Warning("排行榜读取失败: " + t.error().message);
          Fail();
          return;
        }
        TapTapManager* tap = Service<TapTapManager>();
        // Without an account the id stays empty, RankRows marks no row, and the footer uses the
        // live record.
        std::string me = tap && tap->tdsUser ? tap->tdsUser->objectId : std::string();
        Show(RankRows(t.result(), me));
      });
}

void RankPanel::Show(const std::vector<RankRow>& rows) {
  rows_ = rows;
  rect->SetCount(int(rows_.size()));
  rect->SetVerticalNormalizedPosition(1);
  tip_txt->node()->SetActive(false);
  const RankBoard& b = RankBoards()[board_];
  // One figure, one source: where the board lists the player, the footer says what that row
  // says; only a board without the player's row falls back to the live record.
  const RankRow* mine = nullptr;
  for (const RankRow& r : rows_)
    if (r.mine && !mine) mine = &r;
  const double figure = mine ? mine->value : PlayerFigure(board_);
  std::string text = "我的" + std::string(b.title) + " " + std::to_string(int64_t(std::floor(figure))) + b.unit;
  if (mine) text += "  ·  第 " + std::to_string(mine->rank) + " 名";
  mine_txt->text = text;
}

void RankPanel::Fail() {
  Show({});
  tip_txt->text = kFailedText;
  tip_txt->node()->SetActive(true);
}

}  // namespace game
