/*
 * Runs the daily tasks: draws a set for each day, counts progress, pays rewards and keeps it all
 * in the save-slot store. Game events and time spent in the feed end in Count, while screens read
 * through Today and collect through Claim. These three call Roll first, so they work on the set of
 * the current date, and Roll parks the day being left in kept_. revision_ rises when the sheet,
 * the set or a task's progress changes.
 */
#include "game/player/TaskManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/UIManager.h"
#include "game/core/Utils.h"
#include "game/player/LocalData.h"

namespace game {

TaskManager* TaskManager::ins = nullptr;

namespace {

// FNV-1a: a day's draw depends on nothing but the day and the player.
uint64_t Hash(std::string_view text, uint64_t h = 1469598103934665603ULL) {
  // The unsigned char keeps bytes of 0x80 and above from being sign-extended, which would change
  // the hash between platforms.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ULL;
  return h;
}

// splitmix64: a small generator whose sequence is the same on every platform.
uint64_t Next(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

std::string TaskManager::DayKey(const LocalDateTime& t) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", t.year, t.month, t.day);
  return buffer;
}

int TaskManager::SecondsToMidnight(const LocalDateTime& t) {
  // 23:59:30 gives 30; midnight itself gives the full 86400, not 0.
  return 86400 - (t.hour * 3600 + t.minute * 60 + t.second);
}

// Rows with 每日必做 equal to 1 come first and are all taken, even beyond count. The remaining places
// are filled by a weighted draw without replacement, so a small pool can leave fewer than count.
// The same sheet, day, player and count give the same ids in the same order.
std::vector<int32_t> TaskManager::DrawDay(const TaskSheet& sheet, const std::string& day,
                                          const std::string& playerId, int count) {
  std::vector<int32_t> ids;
  std::vector<const 任务*> pool;
  for (const 任务& row : sheet.rows) {
    if (row.Id <= 0 || sheet.Find(row.Id) != &row) continue;  // a repeated id counts once
    if (row.每日必做 == 1) {
      ids.push_back(row.Id);
    } else if (row.权重 > 0) {
      pool.push_back(&row);
    }
  }
  uint64_t state = Hash(playerId, Hash(day));
  while (int(ids.size()) < count && !pool.empty()) {
    int64_t total = 0;
    for (const 任务* r : pool) total += r->权重;
    // The pool holds only positive weights, so total is never zero here.
    int64_t pick = int64_t(Next(state) % uint64_t(total));
    size_t chosen = 0;
    for (size_t i = 0; i < pool.size(); ++i) {
      // Walks the weights until pick turns negative. With weights 5, 3, 2 and pick 6: 6 - 5 = 1,
      // then 1 - 3 = -2, so the second row is chosen.
      pick -= pool[i]->权重;
      if (pick < 0) {
        chosen = i;
        break;
      }
    }
    ids.push_back(pool[chosen]->Id);
    pool.erase(pool.begin() + std::ptrdiff_t(chosen));
  }
  return ids;
}

namespace {

nlohmann::json DayJson(const TaskDay& day) {
  nlohmann::json tasks = nlohmann::json::array();
  for (const DailyTask& t : day.tasks)
    tasks.push_back({{"id", t.id}, {"progress", t.progress}, {"claimed", t.claimed}});
  return {{"day", day.day}, {"tasks", tasks}, {"feedSeconds", day.feedSeconds}};
}

// A whole number that fits 32 bits, or nothing.
std::optional<int32_t> Int32(const nlohmann::json& v) {
  // Tested first because is_number_integer is also true for unsigned values, and one above the
  // int64_t range would wrap in the signed read below.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > uint64_t(INT32_MAX)) return std::nullopt;
    return int32_t(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  int64_t i = v.get<int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) return std::nullopt;
  return int32_t(i);
}

// A bad day, task list or task id rejects the whole day and leaves out untouched. Unusable
// progress or claimed values only fall back to the task's defaults.
bool DayFromJson(const nlohmann::json& j, TaskDay& out) {
  if (!j.is_object() || !j.contains("day") || !j["day"].is_string() || !j.contains("tasks") ||
      !j["tasks"].is_array())
    return false;
  TaskDay day;
  day.day = j["day"].get<std::string>();
  LocalDateTime probe;
  // An empty day is accepted; other text must form a valid timestamp once a time is appended.
  if (!day.day.empty() && !LocalDateTime::Parse(day.day + "T00:00:00", probe)) return false;
  for (const auto& t : j["tasks"]) {
    if (!t.is_object() || !t.contains("id")) return false;
    std::optional<int32_t> id = Int32(t["id"]);
    if (!id) return false;
    DailyTask task;
    task.id = *id;
    if (t.contains("progress"))
      if (std::optional<int32_t> progress = Int32(t["progress"])) task.progress = std::max(0, *progress);
    if (t.contains("claimed") && t["claimed"].is_boolean()) task.claimed = t["claimed"].get<bool>();
    day.tasks.push_back(task);
  }
  if (j.contains("feedSeconds") && j["feedSeconds"].is_number()) {
    double seconds = j["feedSeconds"].get<double>();
    // Only the part of a second not yet counted is stored, so a larger number is cut to 1 and
    // cannot grant a run of feed progress.
    day.feedSeconds = std::isfinite(seconds) ? float(std::clamp(seconds, 0.0, 1.0)) : 0.f;
  }
  out = std::move(day);
  return true;
}

}  // namespace

std::string TaskManager::ToJson(const TaskDay& day, const std::vector<TaskDay>& kept) {
  nlohmann::json j = DayJson(day);
  if (!kept.empty()) {
    nlohmann::json days = nlohmann::json::array();
    for (const TaskDay& k : kept) days.push_back(DayJson(k));
    j["kept"] = std::move(days);
  }
  return j.dump();
}

bool TaskManager::FromJson(const std::string& text, TaskDay& out, std::vector<TaskDay>* kept) {
  // With exceptions off, broken text yields a discarded value, which DayFromJson refuses because
  // it is not an object.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  TaskDay day;
  if (!DayFromJson(j, day)) return false;
  if (kept) {
    kept->clear();
    if (auto it = j.find("kept"); it != j.end() && it->is_array())
      for (const auto& k : *it) {
        TaskDay other;
        // A damaged kept day is dropped alone and does not fail the load. The current day is
        // barred from kept, since Roll expects a date in one place only.
        if (DayFromJson(k, other) && !other.day.empty() && other.day != day.day && kept->size() < kKeptDays)
          kept->push_back(std::move(other));
      }
  }
  out = std::move(day);
  return true;
}

void TaskManager::Awake() {
  ins = this;
  saveslot::SaveSlotStore::Instance().Register(kSaveId, this);
}

void TaskManager::Start() {
  // A sheet handed over before Start is kept, even one that has only problems and no rows.
  if (sheet_.rows.empty() && sheet_.problems.empty()) SetSheet(LoadTaskSheet());
  EventCenter::AddListener(EventType::ActionChange, CallBack(this, &TaskManager::OnAction));
  EventCenter::AddListener(EventType::AdsClose, CallBack(this, &TaskManager::OnBannerClose));
  EventCenter::AddListener(EventType::HurdleChange, CallBack(this, &TaskManager::OnHurdle));
  listening_ = true;
}

void TaskManager::OnDestroy() {
  // Without a completed Start there are no listeners to take back.
  if (listening_) {
    EventCenter::RemoveListener(EventType::ActionChange, CallBack(this, &TaskManager::OnAction));
    EventCenter::RemoveListener(EventType::AdsClose, CallBack(this, &TaskManager::OnBannerClose));
    EventCenter::RemoveListener(EventType::HurdleChange, CallBack(this, &TaskManager::OnHurdle));
  }
  saveslot::SaveSlotStore::Instance().Unregister(this);
  if (ins == this) ins = nullptr;
}

void TaskManager::SetSheet(TaskSheet sheet) {
  sheet_ = std::move(sheet);
  for (const DataProblem& p : sheet_.problems) engine::Log::Error(p.Format());
  // The set already drawn stays as it is; the new sheet is drawn from at the next new day.
  ++revision_;
}

void TaskManager::Update() {
  // Time in the immersive feed counts while it is the screen in front.
  if (Service<UIManager>() && Service<UIManager>()->ShowUi() == EnumUIType::TiktokPanel &&
      !day_.day.empty()) {
    day_.feedSeconds += engine::Time::deltaTime();
    if (day_.feedSeconds >= 1) {
      int whole = int(day_.feedSeconds);
      // The fraction is carried over: 0.9 + 0.2 = 1.1 counts one second and keeps 0.1. It is taken
      // off before Count, which may roll to another day.
      day_.feedSeconds -= float(whole);
      Count(TaskKind::Feed, 0, whole);
    }
  }
  // Midnight is looked for once a second, not every frame.
  double now = engine::Time::timeDouble();
  if (now >= nextDayCheck_) {
    nextDayCheck_ = now + 1;
    // An empty day is not drawn here; the first Today, Count or Claim does that.
    if (!day_.day.empty() && DayKey(Now()) != day_.day) Roll();
  }
}

void TaskManager::Roll() {
  std::string today = DayKey(Now());
  if (today == day_.day) return;
  // The day being left is kept: a clock that comes back to it finds its set as it was.
  if (!day_.day.empty()) {
    // Removing an earlier copy first keeps one entry per date. The moved-from day_ is refilled in
    // both branches below.
    std::erase_if(kept_, [&](const TaskDay& d) { return d.day == day_.day; });
    kept_.push_back(std::move(day_));
  }
  // Searched before the list is trimmed, or a returning day at the front could be dropped just
  // before it is needed.
  auto known = std::find_if(kept_.begin(), kept_.end(), [&](const TaskDay& d) { return d.day == today; });
  if (known != kept_.end()) {
    day_ = std::move(*known);
    kept_.erase(known);
    engine::Log::Debug("每日任务沿用 " + today + " 已抽取的任务");
  } else {
    // The id seeds the draw; with no record yet, the set is drawn for an empty id.
    std::string player = LocalData::playerData ? LocalData::playerData->id : std::string();
    TaskDay fresh;
    fresh.day = today;
    for (int32_t id : DrawDay(sheet_, today, player, kDailyCount)) fresh.tasks.push_back({id, 0, false});
    day_ = std::move(fresh);
    engine::Log::Debug("每日任务刷新 " + today);
  }
  while (kept_.size() > kKeptDays) kept_.erase(kept_.begin());
  ++revision_;
}

const TaskDay& TaskManager::Today() {
  Roll();
  return day_;
}

bool TaskManager::IsComplete(const DailyTask& task) const {
  const 任务* row = RowOf(task.id);
  // A task whose row has left the sheet is never complete.
  return row && task.progress >= row->目标;
}

void TaskManager::Count(TaskKind kind, int32_t action, int32_t amount) {
  if (amount <= 0) return;
  // Rolled first so that progress made after midnight goes to the new day.
  Roll();
  bool changed = false;
  for (DailyTask& t : day_.tasks) {
    const 任务* row = RowOf(t.id);
    if (!row || row->类型 != int32_t(kind) || t.claimed || t.progress >= row->目标) continue;
    // The action code matters for Action tasks only; the other kinds pass 0.
    if (kind == TaskKind::Action && row->行为 != action) continue;
    // Added in 64 bits and capped at the target: progress 8 plus 5 with target 10 stops at 10.
    t.progress = int32_t(std::min<int64_t>(int64_t(t.progress) + amount, row->目标));
    changed = true;
  }
  if (changed) ++revision_;
}

TaskManager::ClaimResult TaskManager::Claim(int32_t id) {
  // Must precede the search: rolling replaces day_ and would leave the iterator dangling.
  Roll();
  auto it =
      std::find_if(day_.tasks.begin(), day_.tasks.end(), [id](const DailyTask& t) { return t.id == id; });
  const 任务* row = RowOf(id);
  if (it == day_.tasks.end() || !row) return ClaimResult::Unknown;
  if (it->claimed) return ClaimResult::AlreadyClaimed;
  if (it->progress < row->目标) return ClaimResult::NotComplete;
  ItemMap reward;
  try {
    // Read before the task is marked, so an unreadable reward leaves it unclaimed.
    reward = Utils::StrToNumDic(row->奖励);
  } catch (const std::exception& e) {
    engine::Log::Error("任务 " + std::to_string(id) + " 的奖励无法读取: " + e.what());
    return ClaimResult::Unknown;
  }
  // Marked before the reward and the broadcast, so a listener that claims the same task again gets
  // AlreadyClaimed.
  it->claimed = true;
  ++revision_;
  if (LocalData::playerData) LocalData::playerData->GetReward(reward);
  EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计完成任务数量, 1, false);
  return ClaimResult::Claimed;
}

void TaskManager::OnAction(ActionEnum code, int num, bool set) {
  // Claim's own broadcast comes back here; skipping it keeps a claim from advancing other tasks.
  if (set || code == ActionEnum::累计完成任务数量) return;
  Count(TaskKind::Action, int32_t(code), num);
}

void TaskManager::OnBannerClose(std::string placementId) {
  (void)placementId;
  Count(TaskKind::Banner, 0, 1);
}

void TaskManager::OnHurdle() { Count(TaskKind::Hurdle, 0, 1); }

std::optional<std::string> TaskManager::OnSave() {
  // With no day drawn or loaded there is nothing to save.
  if (day_.day.empty()) return std::nullopt;
  return ToJson(day_, kept_);
}

void TaskManager::OnReset() {
  // The next Roll draws today's set anew, with progress at zero.
  day_ = TaskDay{};
  kept_.clear();
  ++revision_;
}

bool TaskManager::OnLoad(const std::string& data) {
  TaskDay loaded;
  std::vector<TaskDay> kept;
  if (data.empty()) {
    OnReset();
    return true;
  }
  // Parsed into locals, so a failed load keeps the current days. A loaded day that is already past
  // is moved to kept_ by the next Roll.
  if (!FromJson(data, loaded, &kept)) {
    engine::Log::Error("每日任务存档无法读取");
    return false;
  }
  day_ = std::move(loaded);
  kept_ = std::move(kept);
  ++revision_;
  return true;
}

}  // namespace game
