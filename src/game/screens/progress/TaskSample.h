#pragma once
#include <cstdint>

#include "game/core/UiControls.h"
#include "game/core/UiFwd.h"

namespace game {

struct DailyTask;

// Where a daily task stands.
enum class TaskState { Running, Claimable, Claimed };

// One row of the task list (UiSample/TaskSample): icon, name, text, progress bar and count,
// the first reward and the claim button.
class TaskSample : public UiSample {
 public:
  engine::Image* bg = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* name_txt = nullptr;
  engine::Text* content = nullptr;
  engine::Image* sliderValue = nullptr;
  engine::Text* progress_txt = nullptr;
  engine::Image* rewardIcon = nullptr;
  engine::Text* rewardNum = nullptr;
  ButtonEx* btn = nullptr;
  engine::Text* btn_txt = nullptr;

  static constexpr const char* kRunningText = "进行中";
  static constexpr const char* kClaimText = "领取";
  static constexpr const char* kClaimedText = "已领取";
  static constexpr const char* kNotDoneText = "任务还没完成";

  std::vector<ControlRow> Controls() override;
  void UpdateSample(const DailyTask& task);
  int32_t taskId() const { return id_; }
  TaskState state() const { return state_; }

 private:
  void Popup(const std::string& text);
  int32_t id_ = 0;
  TaskState state_ = TaskState::Running;
};

// "3/20", or minutes and seconds for a task counted in seconds ("01:05/03:00").
std::string TaskProgressText(int32_t kind, int32_t progress, int32_t target);

}  // namespace game
