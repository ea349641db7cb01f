/*
 * Keeps the daily task list in step with the task manager by polling: OpenPanel and Update both
 * call Refresh, which compares what is shown with what the manager holds. The list is copied,
 * sorted and counted again only when the revision has changed, and the countdown is rewritten only
 * when its second has. Sorting works on the panel's own copy, so the manager's order stays as it
 * is.
 */
#include "game/screens/progress/TaskPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/Node.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonEx.h"
#include "game/core/Services.h"
#include "game/core/UiList.h"
#include "game/screens/progress/TaskSample.h"

namespace game {

// 18129 seconds give 05:02:09: 18129 / 3600 is 5, 302 % 60 is 2 and 18129 % 60 is 9.
std::string TaskPanel::RefreshText(int secondsLeft) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "距离刷新 %02d:%02d:%02d", secondsLeft / 3600, secondsLeft / 60 % 60,
                secondsLeft % 60);
  return buffer;
}

std::vector<ControlRow> TaskPanel::Controls() {
  return {
      Control("backButton", back_btn, Closes(EnumUIType::TaskPanel)),
      Control("TaskRect", rect),
      Control("RefreshTip", refresh_txt),
      Control("DoneTip", done_txt),
      Control("EmptyTip", emptyTip),
  };
}

void TaskPanel::InitPanel() {
  UiPanel::InitPanel();
  ListOf<TaskSample>(*rect, tasks_);
}

void TaskPanel::OpenPanel() {
  UiPanel::OpenPanel();
  // Resetting both marks makes the Refresh below redraw list and countdown, even if nothing
  // changed since the last visit.
  revision_ = ~uint64_t(0);
  secondsShown_ = -1;
  Refresh();
  rect->SetVerticalNormalizedPosition(1);
}

void TaskPanel::Update() { Refresh(); }

void TaskPanel::Refresh() {
  TaskManager* manager = Service<TaskManager>();
  if (!manager) return;
  const TaskDay& day = manager->Today();
  if (manager->revision() != revision_) {
    revision_ = manager->revision();
    tasks_ = day.tasks;
    // What can be claimed comes first, what is done goes last.
    auto rank = [manager](const DailyTask& t) { return t.claimed ? 2 : manager->IsComplete(t) ? 0 : 1; };
    // The sort is stable, so tasks of equal rank keep the day's order and do not swap places
    // between refreshes.
    std::stable_sort(tasks_.begin(), tasks_.end(),
                     [&rank](const DailyTask& a, const DailyTask& b) { return rank(a) < rank(b); });
    int claimed = 0;
    for (const DailyTask& t : tasks_) claimed += t.claimed;
    done_txt->text = "今日已领取 " + std::to_string(claimed) + "/" + std::to_string(tasks_.size());
    emptyTip->node()->SetActive(tasks_.empty());
    rect->SetCount(int(tasks_.size()));
  }
  int left = TaskManager::SecondsToMidnight(manager->Now());
  if (left != secondsShown_) {
    secondsShown_ = left;
    refresh_txt->text = RefreshText(left);
  }
}

}  // namespace game
