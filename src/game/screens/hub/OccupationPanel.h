#pragma once
#include <cstdint>
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/player/WorkType.h"

namespace game {

// One occupation of the choice: its dim portrait, lit while selected, and its name.
class WorkTIPSample : public UiSample {
 public:
  engine::Text* name = nullptr;
  engine::Image* bg = nullptr;
  engine::Image* select = nullptr;
  // The "当前" badge on the player's own occupation, so a player choosing again sees where they stand.
  engine::Node* currentTag = nullptr;

  std::vector<ControlRow> Controls() override;
  void UpdateSample(int32_t id);
  void ShowCurrent(bool current);
  // The selection ring follows the bright portrait, which the toggle shows while on.
  void Update() override;

 private:
  engine::Node* ring_ = nullptr;
};

// The occupation choice: one tip per occupation, the selected one's description and a confirm
// button; confirming sets the player's occupation and opens the hub.
class OccupationPanel : public UiPanel {
 public:
  engine::Text* reduce = nullptr;
  engine::Node* togNode = nullptr;
  std::vector<WorkTIPSample*> workTips;
  std::vector<ToggleEx*> togs;
  ButtonEx* sure_btn = nullptr;
  int32_t _index = 0;
  // Leaves the choice unchanged; shown only to a player who has an occupation (and so a hub).
  ButtonEx* back_btn = nullptr;

  std::vector<ControlRow> Controls() override;
  void InitPanel() override;
  void OpenPanel() override;

 private:
  void Confirm();
  void ChangeWorld(WorkType type);
  std::vector<int32_t> list_;
};

}  // namespace game
