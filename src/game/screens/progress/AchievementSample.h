#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "game/core/UiControls.h"
#include "game/core/UiFwd.h"
#include "game/data/ItemMap.h"

namespace game {

// Where an achievement stands in the player's record.
enum class AchievementState { Open, Claimable, Claimed };
AchievementState StateOfAchievement(int32_t code);

// One row of the achievement list (UiSample/AchievementSample): icon, name, progress ("7/10"),
// text, the whole reward (each item's icon and count) and the state button. A tap on the icon
// opens the achievement's detail.
class AchievementSample : public UiSample {
 public:
  engine::Image* bg = nullptr;
  engine::Text* name_txt = nullptr;
  engine::Image* iconBg = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* rewardIcon = nullptr;
  engine::Text* rewardNum = nullptr;
  ButtonEx* btn = nullptr;
  engine::Text* btn_txt = nullptr;
  engine::Text* content = nullptr;
  ButtonEx* iconBtn = nullptr;  // the icon's own button
  engine::Text* progress_txt = nullptr;
  // The reward's further items, after the first (rewardIcon, rewardNum).
  engine::Image* rewardIcons[2] = {};
  engine::Text* rewardNums[2] = {};
  engine::Text* rewardLabel = nullptr;  // "奖励" before the reward's items

  static constexpr const char* kOpenText = "暂未达成";
  static constexpr const char* kClaimText = "领取";
  static constexpr const char* kClaimedText = "已领取";

  std::vector<ControlRow> Controls() override;
  void UpdateSample(int code);
  int32_t code() const { return code_; }

 private:
  void Popup(const std::string& text);
  void ShowRewards(const ItemMap& reward);
  // The row's texts in dark ink on a grey (open) row, in their own colours on a light one.
  void Ink(bool onGrey);
  int32_t code_ = 0;
  std::vector<std::pair<engine::Text*, engine::Color>> inks_;
};

}  // namespace game
