#pragma once
#include <cstdint>
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/player/RewardData.h"

namespace game {

// Progress of an achievement: the condition nearest to being met, as counter and need.
struct AchievementProgress {
  int32_t counter = 0;
  int32_t need = 0;
};
AchievementProgress ProgressOfAchievement(int32_t code);

// Name and text of one achievement, with its icon, its progress and its reward.
class AchievementInfoPanel : public UiPanelOf<int> {
 public:
  ButtonEx* back_Btn = nullptr;
  engine::Text* name_txt = nullptr;
  engine::Text* info_txt = nullptr;
  int32_t code = 0;

  engine::Image* icon = nullptr;
  engine::Text* progress_txt = nullptr;
  engine::Text* state_txt = nullptr;
  engine::ScrollList* reward_rect = nullptr;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;

 protected:
  void UpdateData(const int& id) override;

 private:
  std::vector<ItemData> rewards_;
  float listWidth_ = 0;
};

}  // namespace game
