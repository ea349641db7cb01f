/*
 * Shows the levels as a scrolling list of cards and keeps the toggles for its thirds in step with
 * it. A star change refills the list through HurdleChange(). Each filled card records its index in
 * rect_index and its third in pendingTog_, and FollowFilledThird() later switches on that toggle.
 * The toggle scrolls the list in turn, which can fill cards again, so the loop is bounded there.
 */
#include "game/screens/modes/HurdlePanel.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/ToggleEx.h"
#include "game/core/UIManager.h"
#include "game/data/GameDataManager.h"
#include "game/player/HurdleManager.h"
#include "game/player/LocalData.h"
#include "game/screens/modes/HurdleSample.h"
#include "game/screens/modes/ModesSupport.h"

namespace game {

std::vector<ControlRow> HurdlePanel::Controls() {
  return {
      Control("BackButton", back_btn, Closes(EnumUIType::HurdlePanel)),
      Control("Rect", rect),
      Control("nextButton", next_btn, [this] { ChangeNum(true); }),
      Control("backButton", above_btn, [this] { ChangeNum(false); }),
      Control("StarTotal", starTotal_),
      Control("Unlocked", unlocked_),
      Control("tipPanel", tipPanel_),
  };
}

void HurdlePanel::InitPanel() {
  UiPanel::InitPanel();
  GameDataManager* g = Service<GameDataManager>();
  if (g && g->时间关卡Data) hurdleList = g->时间关卡Data->GetDic();
  // Set before the first SetCount(), which OpenPanel() reaches through HurdleChange(), so that the
  // cards have something to fill them.
  rect->fillItem = [this](int i, engine::Node* item) { FillItem(i, item); };
  togs.clear();
  tipPanel_->GetComponentsInChildren<ToggleEx>(togs);
  for (size_t k = 0; k < togs.size(); ++k) {
    // Keeps a repeated InitPanel() from adding a second listener to the same toggle.
    togs[k]->onValueChanged.RemoveAllListeners();
    togs[k]->onValueChanged.AddListener([this, k](bool on) {
      // A toggle going off is ignored; only the one switched on scrolls the list.
      if (on) SetTogNum(int(k));
    });
  }
}

void HurdlePanel::OpenPanel() {
  UiPanel::OpenPanel();
  EventCenter::AddListener(EventType::HurdleChange, CallBack(this, &HurdlePanel::HurdleChange));
  HurdleChange();
  index = 0;
}

void HurdlePanel::ClosePanel() {
  UiPanel::ClosePanel();
  EventCenter::RemoveListener(EventType::HurdleChange, CallBack(this, &HurdlePanel::HurdleChange));
}

void HurdlePanel::HurdleChange() {
  rect->SetCount(LevelCount());
  FollowFilledThird();
  ShowSummary();
}

void HurdlePanel::ShowSummary() {
  const PlayerData* record = LocalData::playerData.get();
  int stars = 0, open = 0;
  for (const auto& [level, row] : hurdleList) {
    int shown = record ? HurdleManager::ShownStars(*record, level) : 0;
    stars += shown;
    // Level 1 is open without a record; any other needs a star on the level before it. With stars
    // on levels 1 and 2 only, levels 1, 2 and 3 count as open.
    if (level == 1 || (record && HurdleManager::ShownStars(*record, level - 1) > 0)) ++open;
  }
  starTotal_->text = fmt::format("★ {} / {}", stars, 3 * LevelCount());
  unlocked_->text = fmt::format("已解锁 {} / {} 关", open, LevelCount());
}

// Card i shows level i + 1, as cards count from 0 and levels from 1. Without a matching row the
// hurdle stays as HurdleData sets it. Each call overwrites pendingTog_, so the last card of a pass
// decides the toggle.
void HurdlePanel::FillItem(int i, engine::Node* item) {
  rect_index = i;
  HurdleData data;
  if (const 时间关卡* const* row = hurdleList.find(i + 1)) data.hurdle = *row;
  if (LocalData::playerData) data.curStar = HurdleManager::ShownStars(*LocalData::playerData, i + 1);
  if (auto* sample = item ? item->GetComponent<HurdleSample>() : nullptr) sample->UpdateSample(data);
  pendingTog_ = GetTogNum(i);
}

void HurdlePanel::FollowFilledThird() {
  // Scrolling to a third fills new cards, which may point at a third again; a few rounds settle.
  for (int round = 0; round < 3 && pendingTog_ >= 0; ++round) {
    const int k = pendingTog_;
    // Cleared before SetIsOn(), because the scroll it causes may fill cards and set a new value,
    // which clearing afterwards would lose.
    pendingTog_ = -1;
    if (size_t(k) < togs.size()) togs[size_t(k)]->SetIsOn(true);
  }
  // Drops what is left after three rounds, so that the next frame does not carry the chase on.
  pendingTog_ = -1;
}

// Works from rect_index and ignores its argument. With 30 levels t is 10: indexes 0 to 10 give 0,
// 11 to 20 give 1, and 21 upwards give 2.
int HurdlePanel::GetTogNum(int) const {
  const int t = LevelCount() / 3;
  if (rect_index <= t) return 0;
  if (rect_index > 2 * t) return 2;
  return 1;
}

void HurdlePanel::SetTogNum(int k) {
  const int n = LevelCount();
  if (n == 0) return;
  // With 30 levels and k = 2 this is 20 / 30, about 0.67. The third is an integer division, the
  // position a float one.
  rect->SetNormalizedPosition({float(k * (n / 3)) / float(n), 0});
}

void HurdlePanel::ChangeNum(bool isadd) {
  const int n = LevelCount();
  if (n == 0) return;
  // With 30 levels a step is 3. Past an end the index goes to the opposite end and the excess is
  // dropped: 28 + 3 gives 0, and 1 - 3 gives 29.
  const int step = isadd ? n / 10 : -(n / 10);
  rect_index += step;
  if (rect_index >= n) rect_index = 0;
  if (rect_index < 0) rect_index = n - 1;
  rect->SetHorizontalNormalizedPosition(float(rect_index) / float(n));
  FollowFilledThird();
}

void HurdlePanel::Update() {
  engine::Engine* e = TheEngine();
  if (e && e->input().GetKeyDown(engine::Key::Space)) {
    ++index;
    const int count = rect->count();
    rect->SetNormalizedPosition({count > 0 ? float(index / count) : 0.f, 0});
  }
  // Cards filled by a drag of the list.
  FollowFilledThird();
}

}  // namespace game
