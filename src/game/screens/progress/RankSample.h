#pragma once
#include <string>

#include "game/core/UiControls.h"
#include "game/core/UiFwd.h"

namespace game {

// One line of a ranking as the screen shows it: rank number (ties share one), name, figure.
struct RankRow {
  int rank = 0;
  std::string name;
  double value = 0;
  bool mine = false;
};

// One row of the ranking list (UiSample/RankSample): the rank number and the row's text, with
// the figure beside it; the player's own row and the first three places stand out.
class RankSample : public UiSample {
 public:
  engine::Text* rankNum = nullptr;
  engine::Text* rankContent = nullptr;
  engine::Text* rankValue = nullptr;
  engine::Image* bg = nullptr;
  engine::Image* badge = nullptr;

  std::vector<ControlRow> Controls() override;
  void UpdaRankSample(int index, const std::string& content);
  void Show(const RankRow& row, const std::string& unit);
};

}  // namespace game
