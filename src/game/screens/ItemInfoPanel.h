#pragma once
#include <cstdint>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/player/RewardData.h"

namespace game {

class PlayerData;

// The detail of one item: its name, the amount and its description.
class ItemInfoPanel : public UiPanelOf<ItemData> {
 public:
  ButtonEx* close_btn = nullptr;
  engine::Text* name_txt = nullptr;
  engine::Text* num_txt = nullptr;
  engine::Text* content_txt = nullptr;
  engine::Image* icon = nullptr;
  ItemData itemData;
  const 道具* 道具Data = nullptr;
  // Shown after 可合成 for items of the inventory: the collection entries this item helps make
  // that the player could make now.
  int32_t canUse = 0;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  // The collection entries not yet owned whose synthesis needs item `itemId` and whose whole
  // condition the inventory of `player` meets now.
  static int32_t CountSynthesisable(const PlayerData& player, int32_t itemId);

 protected:
  void UpdateData(const ItemData& data) override;
};

}  // namespace game
