/*
 * Draws one level card and starts its level when clicked. UpdateSample() stores the data and shows
 * either the goal and stars or the lock. OnClick() works from that stored data: it refuses a
 * locked level, and otherwise asks for confirmation before opening the game panel with it.
 */
#include "game/screens/modes/HurdleSample.h"

#include <fmt/format.h>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/MessageData.h"
#include "game/core/Services.h"
#include "game/core/UiSounds.h"
#include "game/core/UIManager.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"

namespace game {

std::vector<ControlRow> HurdleSample::Controls() {
  return {
      Control("", challage_btn, [this] { OnClick(); }),
      Control("Name", name_txt),
      Control("Stars", star_txt),
      Control("Number", number_txt_),
      Control("Goal", goal_txt_),
      Control("Lock", lock_),
      Control("StarsBg", starsBg_),
      Control("Tag", tag_),
  };
}

std::string HurdleSample::StarText(int curStar) {
  switch (curStar) {
    case 1:
      return "★";
    case 2:
      return "★★";
    case 3:
      return "★★★";
    // Zero and any value outside 1 to 3 show as three hollow stars.
    default:
      return "☆☆☆";
  }
}

void HurdleSample::UpdateSample(HurdleData data) {
  if (!EnsureBound()) return;
  // Stored before the test for a row, so a click on a card without one finds the null and does
  // nothing.
  data_ = data;
  const 时间关卡* row = data.hurdle;
  name_txt->text = row ? row->名字() : "";
  star_txt->text = StarText(data.curStar);
  if (!row) return;
  number_txt_->text = std::to_string(row->关卡());
  goal_txt_->text = fmt::format("{}秒 · {}个横幅", row->时间(), row->广告生成数量());
  // Level 1 skips the lookup, having no level before it.
  const bool locked = row->关卡() >= 2 && !Get上一级有星星(row->关卡());
  // Locked: the lock and its hint take the place of the stars, the goal and the tag.
  lock_->SetActive(locked);
  for (engine::Node* n : {starsBg_, tag_, goal_txt_->node()}) n->SetActive(!locked);
}

// Records are keyed by the level number as text: for level 5 the entry "4" is read. Missing player
// data or a missing entry counts as no star, which locks the level.
bool HurdleSample::Get上一级有星星(int code) const {
  if (!LocalData::playerData) return false;
  const auto& dic = LocalData::playerData->hurdleDic;
  const Hurdlelife* life = dic.find(std::to_string(code - 1));
  return life && (life->首次达到一星 || life->首次达到二星 || life->首次达到三星);
}

void HurdleSample::OnClick() {
  const 时间关卡* row = data_.hurdle;
  if (!row) return;
  // Checked afresh against the player's record, not read from the lock shown on the card.
  if (row->关卡() >= 2 && !Get上一级有星星(row->关卡())) {
    ShowRefusal(fmt::format("挑战需要第 {} 关至少达到一星", row->关卡() - 1));
    return;
  }
  auto message = std::make_shared<MessageData>();
  message->ishasLeftButton = true;
  message->ishasRightButton = true;
  message->Content = fmt::format(
      "确认挑战第 {} 关 "
      "?\n本关至少需要在{}秒内\n(一星条件)关闭至少{}个广告\n(二星条件)关闭至少{}个广告\n(三星条件)关闭至少{}"
      "个广告",
      row->关卡(), row->时间(), row->一星数量(), row->二星数量(), row->三星数量());
  // A copy, so the dialog opens the level that was clicked even if this card is filled with
  // another one meanwhile.
  HurdleData chosen = data_;
  message->RightAction = [chosen] {
    if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::GamePanel, chosen);
  };
  if (UIManager* uiManager = Service<UIManager>()) uiManager->OpenUI(EnumUIType::MessagePanel, message);
}

}  // namespace game
