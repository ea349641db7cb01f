#pragma once
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/player/RewardData.h"

namespace game {

// The inventory: every item the player holds as a tile; a tap opens the item's detail.
class BackPackPanel : public UiPanel {
 public:
  ButtonEx* back_btn = nullptr;
  engine::ScrollList* rect = nullptr;
  std::vector<ItemData> items;
  // Says why the list is empty (beside the toast).
  engine::Text* emptyTip = nullptr;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;
  void OpenPanel() override;
  void ClosePanel() override;

 private:
  void UpdateBackPack();
};

}  // namespace game
