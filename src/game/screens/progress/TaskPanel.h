#pragma once
#include <cstdint>
#include <vector>

#include "game/core/UiFwd.h"
#include "game/core/UiPanel.h"
#include "game/player/TaskManager.h"

namespace game {

// The daily tasks: the day's set with progress and claim buttons, and the time until the
// next set at local midnight.
class TaskPanel : public UiPanel {
 public:
  ButtonEx* back_btn = nullptr;
  engine::ScrollList* rect = nullptr;
  engine::Text* refresh_txt = nullptr;
  engine::Text* done_txt = nullptr;
  engine::Text* emptyTip = nullptr;

  std::vector<ControlRow> Controls() override;
  bool CoversAds() const override { return true; }
  void InitPanel() override;
  void OpenPanel() override;
  void Update() override;

  // "距离刷新 05:02:09"
  static std::string RefreshText(int secondsLeft);
  const std::vector<DailyTask>& shown() const { return tasks_; }

 private:
  void Refresh();
  std::vector<DailyTask> tasks_;
  uint64_t revision_ = ~uint64_t(0);
  int secondsShown_ = -1;
};

}  // namespace game
