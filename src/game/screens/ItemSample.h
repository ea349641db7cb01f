#pragma once
#include "game/core/UiControls.h"
#include "game/core/UiFwd.h"
#include "game/player/RewardData.h"

namespace game {

// The item tile of every item list (UiSample/ItemSample): icon, name and amount; a tap opens
// the item's detail.
class ItemSample : public UiSample {
 public:
  ButtonEx* moreBtn = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* name_txt = nullptr;
  engine::Text* num_txt = nullptr;
  engine::Text* ratio_txt = nullptr;

  std::vector<ControlRow> Controls() override;
  void UpdateSample(const ItemData& data);
  const ItemData& data() const { return data_; }

 private:
  // A long amount still fits its badge.
  void FitNum();
  ItemData data_;
  int numFont_ = 0;
  float badgeWidth_ = 0;
};

// The item row of an item line: the one it carries, else the item table's row of its id.
const 道具* ItemRowOf(const ItemData& data);
// The name as a tile shows it in `label`: one too wide for a line breaks where its Latin part
// meets the Chinese one ("Banner600_90" over "碎片"), not where the line runs out ("Banner600_90碎"
// over "片").
std::string TileName(const std::string& name, const engine::Text& label);
// "25%" for 0.25: the chance × 100 in its shortest decimal form.
std::string RatioText(float ratio);

}  // namespace game
