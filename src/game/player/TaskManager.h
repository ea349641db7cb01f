#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/data/TaskTable.h"
#include "game/player/ActionEnum.h"
#include "game/player/LocalDateTime.h"
#include "sdk/saveslot/SaveSlotStore.h"

namespace game {

// One task of the day's set and how far the player got with it.
struct DailyTask {
  int32_t id = 0;
  int32_t progress = 0;
  bool claimed = false;
  bool operator==(const DailyTask&) const = default;
};

// The day's set: the local date it belongs to ("2026-12-30") and its tasks.
struct TaskDay {
  std::string day;
  std::vector<DailyTask> tasks;
  float feedSeconds = 0;  // part of a second in the feed not yet counted
  bool operator==(const TaskDay&) const = default;
};

// The daily tasks: each local day a set drawn from the task table, progress counted from the
// game's events, rewards claimed once, a new set after local midnight. Kept in the save-slot
// store as its own saveable, beside the player record. Placed once in the start-up scene.
class TaskManager : public engine::Behaviour, public saveslot::ISaveable {
 public:
  static TaskManager* ins;
  static constexpr const char* kSaveId = "TaskManager";
  static constexpr int kDailyCount = 5;
  // Days whose sets are kept besides today's, so a clock set back (or forward and back) finds a
  // day's set as it was left: drawn once, progress and claims kept.
  static constexpr size_t kKeptDays = 8;

  using LocalClock = std::function<LocalDateTime()>;

  std::string TypeName() const override { return "TaskManager"; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Where the day is read; tests and scenarios set their own.
  void SetClock(LocalClock clock) { clock_ = std::move(clock); }
  LocalDateTime Now() const { return clock_ ? clock_() : LocalDateTime::Now(); }

  // The day's set, drawn afresh when the local date moved on.
  const TaskDay& Today();
  const TaskSheet& sheet() const { return sheet_; }
  void SetSheet(TaskSheet sheet);
  const 任务* RowOf(int32_t id) const { return sheet_.Find(id); }
  bool IsComplete(const DailyTask& task) const;

  enum class ClaimResult { Claimed, NotComplete, AlreadyClaimed, Unknown };
  // Pays a completed task's reward through the reward screen and counts it in 5005.
  ClaimResult Claim(int32_t id);

  // Grows every unfinished task of that kind (and action code) by `amount`.
  void Count(TaskKind kind, int32_t action, int32_t amount);

  // Rises on every change of the day's set or its progress (screens redraw on it).
  uint64_t revision() const { return revision_; }

  // --- the saveable
  std::optional<std::string> OnSave() override;
  bool OnLoad(const std::string& data) override;
  bool OnSaveCondition() override { return true; }
  void OnReset() override;

  // --- rules, for the screens and the tests
  static std::string DayKey(const LocalDateTime& t);
  // Seconds from `t` to the next local midnight (1 .. 86400).
  static int SecondsToMidnight(const LocalDateTime& t);
  // The ids of a day's set: every mandatory task in sheet order, then the others drawn by
  // weight without repeats, the same for the same day and player.
  static std::vector<int32_t> DrawDay(const TaskSheet& sheet, const std::string& day,
                                      const std::string& playerId, int count);
  static std::string ToJson(const TaskDay& day, const std::vector<TaskDay>& kept = {});
  // False for a text that is not a task day. The kept days of other dates go to `kept` (a bad
  // one among them is skipped).
  static bool FromJson(const std::string& text, TaskDay& out, std::vector<TaskDay>* kept = nullptr);
  const std::vector<TaskDay>& keptDays() const { return kept_; }

 private:
  void Roll();
  void OnAction(ActionEnum code, int num, bool set);
  void OnBannerClose(std::string placementId);
  void OnHurdle();

  LocalClock clock_;
  TaskSheet sheet_;
  TaskDay day_;
  std::vector<TaskDay> kept_;  // other days' sets, the least recently left first
  uint64_t revision_ = 0;
  double nextDayCheck_ = 0;
  bool listening_ = false;
};

}  // namespace game
