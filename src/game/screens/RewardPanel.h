#pragma once
#include "engine/Math.h"
#include "engine/text/TextStyle.h"
#include "game/core/UiPanel.h"
#include "game/player/RewardData.h"

namespace engine {
class ScrollList;
class Text;
}  // namespace engine

namespace game {

class ButtonEx;

// The reward screen: a title, the reward text and the won items as tiles.
class RewardPanel : public UiPanelOf<RewardData> {
 public:
  ButtonEx* closeBtn = nullptr;
  engine::Text* title_txt = nullptr;
  engine::Text* content_txt = nullptr;
  engine::ScrollList* rect = nullptr;
  RewardData data;

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;

 protected:
  void UpdateData(const RewardData& reward) override;
  // Anything but a RewardData shows an empty reward.
  void OnWrongData() override;

 private:
  void Show();
  // A few tiles sit centred in the list's frame; more lines than the frame holds scroll.
  void FitList(int count);
  // A long reward text gets a smaller font rather than running out of its box.
  void FitContent();
  engine::Vec2 listSize_{0, 0};
  int contentFont_ = 0;
  engine::TextAlign contentAlign_ = engine::TextAlign::MiddleCenter;
};

}  // namespace game
