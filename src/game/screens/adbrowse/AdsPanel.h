#pragma once
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace game {

class 广告类型;

// The ad catalogue: one row per ad kind of the ad-type table, in table order; a row opens the
// screen of its kind.
class AdsPanel : public UiPanel {
 public:
  ButtonEx* backBtn = nullptr;
  engine::ScrollList* rect = nullptr;
  std::vector<const 广告类型*> 广告类型List;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;
  void OpenPanel() override;
};

// One row of the catalogue: the kind's icon, name and description, and which of its three
// collection cards the player owns.
class AdsTipSample : public UiSample {
 public:
  ButtonEx* select = nullptr;
  engine::Text* nameTxt = nullptr;
  engine::Text* contentTxt = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* ownedTxt = nullptr;

  std::vector<ControlRow> Controls() override;
  void UpdateSample(const 广告类型& row);
  const 广告类型* row() const { return row_; }

  // "★☆☆": one star per rarity of the kind's collection cards, filled when owned.
  static std::string OwnedStars(int32_t adTypeId);

 private:
  const 广告类型* row_ = nullptr;
};

}  // namespace game
