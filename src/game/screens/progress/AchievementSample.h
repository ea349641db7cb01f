#pragma once
#include <cstdint>

#include "game/core/UiControls.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ButtonEx;

// Where an achievement stands in the player's record.
enum class AchievementState { Open, Claimable, Claimed };
AchievementState StateOfAchievement(int32_t code);

// One row of the achievement list (UiSample/AchievementSample): icon, name, text, the first
// reward and the state button. A tap on the icon opens the achievement's detail.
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

  static constexpr const char* kOpenText = "暂未达成";
  static constexpr const char* kClaimText = "领取";
  static constexpr const char* kClaimedText = "已领取";

  std::vector<ControlRow> Controls() override;
  void UpdateSample(int code);
  int32_t code() const { return code_; }

 private:
  void Popup(const std::string& text);
  int32_t code_ = 0;
};

}  // namespace game
