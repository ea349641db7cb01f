/*
 * Draws one daily task and wires its button. UpdateSample joins the task's progress with its table
 * row, derives a state from the two, and lets that state pick the button's look, its click action
 * and the badge. A claim goes to the task manager and changes nothing in the row itself, which
 * shows the new state when it is next updated. In the other two states a click brings a popup and
 * a refusal sound.
 */
#include "game/screens/progress/TaskSample.h"

#include <algorithm>
#include <cstdio>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/HudManager.h"
#include "game/core/Services.h"
#include "game/core/UiSounds.h"
#include "game/data/GameDataManager.h"
#include "game/data/Rows.h"
#include "game/player/TaskManager.h"
#include "game/screens/feel/BadgeManager.h"
#include "game/screens/progress/ProgressLook.h"

namespace game {

std::string TaskProgressText(int32_t kind, int32_t progress, int32_t target) {
  if (kind != int32_t(TaskKind::Feed)) return std::to_string(progress) + "/" + std::to_string(target);
  // Minutes are not carried into hours, so 3700 seconds read as 61:40.
  auto clock = [](int32_t s) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", s / 60, s % 60);
    return std::string(buffer);
  };
  return clock(progress) + "/" + clock(target);
}

std::vector<ControlRow> TaskSample::Controls() {
  return {
      Control("", bg),
      Control("icon", icon),
      Control("Name", name_txt),
      Control("InfoTxt", content),
      Control("进度条Value", sliderValue),
      Control("ProgressText", progress_txt),
      Control("奖励Image", rewardIcon),
      Control("奖励Num", rewardNum),
      Control("GetButton", btn),
      Control("BtnText", btn_txt),
  };
}

void TaskSample::Popup(const std::string& text) {
  // At the row's centre, not at its top-left pivot.
  if (HudManager* hudManager = Service<HudManager>())
    hudManager->HUDPopup(node(), text, look::kRed, node()->WorldRect().center());
  PlayFeelSound(FeelSound::Refused);
}

void TaskSample::UpdateSample(const DailyTask& task) {
  if (!EnsureBound()) return;
  id_ = task.id;
  TaskManager* tasks = Service<TaskManager>();
  const 任务* row = tasks ? tasks->RowOf(task.id) : nullptr;
  if (!row) return;
  name_txt->text = row->名字;
  content->text = row->介绍;
  ShowSprite(icon, row->Icon);
  // Progress past the target is capped, so 25 of 20 shows as 20/20. The capped value still equals
  // the target, so the state derived from it below is the same.
  int32_t shown = std::min(task.progress, row->目标);
  // A target of 0 or less is kept out of the division and shows a full bar.
  sliderValue->SetFillAmount(row->目标 > 0 ? float(shown) / float(row->目标) : 1.f);
  progress_txt->text = TaskProgressText(row->类型, shown, row->目标);
  ItemMap reward = ReadItemList(row->奖励, "任务奖励");
  ShowFirstReward(reward, rewardIcon, rewardNum);
  // Claimed is tested first, since a claimed task has as a rule reached its target too and would
  // otherwise offer its reward again.
  state_ = task.claimed ? TaskState::Claimed : shown >= row->目标 ? TaskState::Claimable : TaskState::Running;
  // The same row can be updated many times. Without this, listeners would pile up and one click
  // could also claim the task shown before.
  btn->onClick.RemoveAllListeners();
  engine::Image* face = btn->node()->GetComponent<engine::Image>();
  switch (state_) {
    case TaskState::Running:
      PaintStateButton(btn_txt, bg, face, kRunningText, look::kWhite, look::kNotYetFace, look::kNotYetLabel);
      btn->onClick.AddListener([this] { Popup(kNotDoneText); });
      break;
    case TaskState::Claimable: {
      PaintStateButton(btn_txt, bg, face, kClaimText, look::kClaimable, look::kClaimFace);
      // The id is copied because the click comes after this call, when the task reference may no
      // longer be valid.
      int32_t id = task.id;
      btn->onClick.AddListener([id] {
        if (TaskManager* taskManager = Service<TaskManager>()) taskManager->Claim(id);
      });
      break;
    }
    case TaskState::Claimed:
      PaintStateButton(btn_txt, bg, face, kClaimedText, look::kWhite, look::kClaimedFace, look::kClaimedLabel);
      btn->onClick.AddListener([this] { Popup(kClaimedText); });
      break;
  }
  // Called in every state, with false outside Claimable, so that the end of a claim is passed on
  // as well as its start.
  ShowBadge(btn->node(), state_ == TaskState::Claimable);
}

}  // namespace game
