#pragma once
#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"

namespace game {

// The mode menu: the refusal mode, the immersive feed, the challenge levels and the sport
// interlude, one card each.
class CjModePanel : public UiPanel {
 public:
  ButtonEx* backBtn = nullptr;
  ButtonEx* bannerMall = nullptr;
  ButtonEx* videoMall = nullptr;
  ButtonEx* hurdleBtn = nullptr;
  ButtonEx* sportBtn = nullptr;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
};

}  // namespace game
