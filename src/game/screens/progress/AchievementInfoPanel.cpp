/*
 * Shows one achievement's details and works out which of its conditions to report as progress.
 * UpdateData looks up the row, fills the texts and icon, then refills rewards_ and resizes the
 * reward list to suit. InitPanel must have tied that list to rewards_ first.
 */
#include "game/screens/progress/AchievementInfoPanel.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/UiList.h"
#include "game/data/Rows.h"
#include "game/player/LocalData.h"
#include "game/screens/ItemSample.h"
#include "game/screens/progress/AchievementSample.h"
#include "game/screens/progress/ProgressLook.h"

namespace game {

AchievementProgress ProgressOfAchievement(int32_t code) {
  AchievementProgress best;
  const 成就* row = AchievementRow(code);
  if (!row) return best;
  // Below any share a counter of 0 can give, so the first condition is taken even with no
  // progress.
  double bestShare = -1;
  for (const auto& [action, need] : ReadItemList(row->行为限制(), "行为限制")) {
    const int32_t* held =
        LocalData::playerData ? LocalData::playerData->actionDic.find(std::to_string(action)) : nullptr;
    // An action the player has no counter for, or missing player data, counts as 0.
    int32_t counter = held ? *held : 0;
    // A need of 0 or less counts as fully met, which also avoids dividing by zero.
    double share = need > 0 ? double(counter) / double(need) : 1.0;
    // With 3 of 10 and 4 of 5 the shares are 0.3 and 0.8, so 4 of 5 is reported. On a tie the
    // earlier condition stays.
    if (share > bestShare) {
      best = AchievementProgress{counter, need};
      bestShare = share;
    }
  }
  return best;
}

std::vector<ControlRow> AchievementInfoPanel::Controls() {
  return {
      Control("backButton", back_Btn, Closes(EnumUIType::AchievementInfoPanel)),
      Control("Icon", icon),
      Control("ProgressText", progress_txt),
      Control("StateText", state_txt),
      Control("rewardRect", reward_rect),
      Control("TitleText", name_txt),
      Control("InfoText", info_txt),
  };
}

void AchievementInfoPanel::InitPanel() {
  UiPanelOf<int>::InitPanel();
  // The list is tied to the vector once; later updates change the contents and then call SetCount.
  ListOf<ItemSample>(*reward_rect, rewards_);
}

void AchievementInfoPanel::UpdateData(const int& id) {
  code = id;
  const 成就* row = AchievementRow(id);
  if (!row) {
    engine::Log::Error("AchievementInfoPanel 找不到成就 " + std::to_string(id));
    return;
  }
  name_txt->text = row->名字();
  info_txt->text = row->介绍();
  ShowSprite(icon, row->Icon());
  AchievementState state = StateOfAchievement(id);
  AchievementProgress p = ProgressOfAchievement(id);
  // While open, the counter is capped at the need, so 12 of 10 reads 10/10. Once claimable or
  // claimed, the bar reads full whatever the counter holds.
  const int32_t shown = state == AchievementState::Open ? std::min(p.counter, p.need) : p.need;
  progress_txt->text = "进度 " + std::to_string(shown) + "/" + std::to_string(p.need);
  switch (state) {
    case AchievementState::Open:
      state_txt->text = AchievementSample::kOpenText;
      break;
    case AchievementState::Claimable:
      state_txt->text = "已达成，可在列表中领取";
      break;
    case AchievementState::Claimed:
      state_txt->text = AchievementSample::kClaimedText;
      break;
  }
  // The panel is reused, so the previous achievement's rewards must go first.
  rewards_.clear();
  for (const auto& [item, count] : ReadItemList(row->奖励(), "成就奖励")) {
    ItemData line;
    line.itemId = item;
    line.num = count;
    rewards_.push_back(line);
  }
  // A few tiles sit centred under the title; more than the card holds scroll.
  if (listWidth_ == 0) listWidth_ = reward_rect->node()->rect().sizeDelta.x;
  float n = float(rewards_.size());
  float wanted = n * reward_rect->itemSize.x + std::max(0.f, n - 1) * reward_rect->spacing.x;
  // Tiles 100 wide with spacing 10 make three tiles 320. With listWidth_ 400, five tiles want 540
  // and are held to 400, and no rewards leave one tile's width. listWidth_ is the width read
  // before the first resize, so a short list never narrows later ones.
  reward_rect->node()->rect().sizeDelta.x = std::clamp(wanted, reward_rect->itemSize.x, listWidth_);
  reward_rect->SetCount(int(rewards_.size()));
  // Back to the left edge, since the last achievement may have left the list scrolled.
  reward_rect->SetHorizontalNormalizedPosition(0);
}

}  // namespace game
