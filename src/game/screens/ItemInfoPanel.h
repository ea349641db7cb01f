#pragma once
#include <cstdint>

#include "game/core/UiPanel.h"
#include "game/player/RewardData.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ButtonEx;

// The detail of one item: its name, the amount and its description.
class ItemInfoPanel : public UiPanel {
 public:
  ButtonEx* close_btn = nullptr;
  engine::Text* name_txt = nullptr;
  engine::Text* num_txt = nullptr;
  engine::Text* content_txt = nullptr;
  engine::Image* icon = nullptr;
  ItemData itemData;
  const 道具* 道具Data = nullptr;
  // Shown after 可合成 for items of the inventory; nothing assigns it yet, so it reads 0.
  int32_t canUse = 0;

  void InitPanel() override;
  // Takes an ItemData.
  void UpdatePanel(const std::any& oParam) override;
};

}  // namespace game
