/*
 * Turns the player record, today's tasks, the card table and a platform flag into one count per
 * cause and pushes the counts to the bound badges. The subscribed events all end in Changed, which
 * refreshes at once and leaves pending_ set, so that Settle, run by the frame hook or on a badge's
 * request, refreshes once more. Refresh is the one place that replaces counts_ and drops dead
 * bindings; Bind sets its badge from a fresh count and leaves counts_ alone.
 */
#include "game/screens/feel/BadgeManager.h"

#include <algorithm>
#include <map>

#include "engine/Engine.h"
#include "engine/ui/Badge.h"
#include "game/core/DataError.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/UiSounds.h"
#include "game/core/Utils.h"
#include "game/data/GameDataManager.h"
#include "game/platform/TapTapManager.h"
#include "game/player/LocalData.h"
#include "game/player/PlayerData.h"
#include "game/player/TaskManager.h"

namespace game {
namespace {

// The synthesis conditions, read once per card: the table does not change while the game runs.
const ItemMap* ConditionOf(const 图鉴& row) {
  // A failed parse is kept as nullopt, so a bad row is tried once and not on each refresh. Map
  // nodes stay in place as cards are added, so the returned pointer remains valid.
  static std::map<int32_t, std::optional<ItemMap>> cache;
  auto it = cache.find(row.Id());
  if (it == cache.end()) {
    std::optional<ItemMap> parsed;
    try {
      parsed = Utils::StrToNumDic(row.合成条件());
    } catch (const std::exception&) {
      // An unreadable condition makes no card ready; the card screen reports it.
    }
    it = cache.emplace(row.Id(), std::move(parsed)).first;
  }
  return it->second ? &*it->second : nullptr;
}

// Each card is tested alone against the whole inventory: two cards that both need the last item 7
// both count as ready, though only one can be made.
bool Ready(const PlayerData& p, const 图鉴& row) {
  if (p.pokedexDic.contains(std::to_string(row.Id()))) return false;
  const ItemMap* need = ConditionOf(row);
  // An empty condition would pass the loop below with nothing checked, so it is refused here.
  if (!need || need->empty()) return false;
  for (const auto& [item, count] : *need) {
    const int32_t* held = p.backpackDic.find(std::to_string(item));
    if (!held || *held < count) return false;
  }
  return true;
}

}  // namespace

bool BadgeManager::CardReady(int32_t id) {
  GameDataManager* g = Service<GameDataManager>();
  const PlayerData* p = LocalData::playerData.get();
  const 图鉴* row = g && g->图鉴Data ? g->图鉴Data->GetData(id) : nullptr;
  return p && row && Ready(*p, *row);
}

// Works from live data and not from counts_, so it can be called between refreshes. A service or
// table that is not there yet counts as 0.
int BadgeManager::Count(BadgeCause cause) {
  const PlayerData* p = LocalData::playerData.get();
  if (!p) return 0;
  switch (cause) {
    case BadgeCause::Achievements: {
      int n = 0;
      // The stored value is the claimed flag: three entries with one claimed give 2.
      for (const auto& [key, claimed] : p->achivementDic) n += claimed ? 0 : 1;
      return n;
    }
    case BadgeCause::Tasks: {
      TaskManager* t = Service<TaskManager>();
      if (!t) return 0;
      int n = 0;
      for (const DailyTask& task : t->Today().tasks) n += !task.claimed && t->IsComplete(task) ? 1 : 0;
      return n;
    }
    case BadgeCause::Cards: {
      GameDataManager* g = Service<GameDataManager>();
      if (!g || !g->图鉴Data) return 0;
      int n = 0;
      for (int32_t id : g->图鉴Data->GetList()) {
        const 图鉴* row = g->图鉴Data->GetData(id);
        n += row && Ready(*p, *row) ? 1 : 0;
      }
      return n;
    }
    // A yes or no, so at most 1. The flag lives in the manager and not in the record, hence the
    // check of ins.
    case BadgeCause::Notices:
      return ins && ins->notices_ ? 1 : 0;
  }
  return 0;
}

void BadgeManager::Awake() {
  ins = this;
  // What an event changes may be finished only after its broadcast (a payment announces the
  // experience before it fills the inventory), so every event is counted once more at the end of
  // its frame, before it is drawn.
  if (engine::Engine* e = TheEngine()) {
    // Expires when the manager is freed, so a hook called later does not touch this.
    std::weak_ptr<bool> alive = alive_;
    hook_ = e->AddFrameHook([this, alive] {
      if (alive.lock()) Settle();
    });
  }
  engine::Badge::SetSettle([] {
    if (ins) ins->Settle();
  });
}

// The flag is cleared before the count, so a change announced during Refresh stays owed. A second
// call with nothing new returns at once.
void BadgeManager::Settle() {
  if (!pending_) return;
  pending_ = false;
  Refresh();
}

// Three events in one frame cost three counts here and one more in Settle, if no badge asks for it
// in between.
void BadgeManager::Changed() {
  Refresh();
  pending_ = true;
}

void BadgeManager::Start() {
  // Listened after the managers of the record and the tasks (they are placed before this one), so
  // a count sees what the same event changed there.
  EventCenter::AddListener(EventType::ExpChange, CallBack<>(this, &BadgeManager::Changed));
  EventCenter::AddListener(EventType::BackChange, CallBack<>(this, &BadgeManager::Changed));
  EventCenter::AddListener(EventType::AchievementChange, CallBack<>(this, &BadgeManager::Changed));
  EventCenter::AddListener(EventType::TjChange, CallBack<>(this, &BadgeManager::Changed));
  EventCenter::AddListener(EventType::HurdleChange, CallBack<>(this, &BadgeManager::Changed));
  EventCenter::AddListener(EventType::ActionChange, CallBack(this, &BadgeManager::OnAction));
  EventCenter::AddListener(EventType::AdsClose, CallBack(this, &BadgeManager::OnAdClosed));
  EventCenter::AddListener(EventType::UiChange, CallBack(this, &BadgeManager::OnUiChange));
  listening_ = true;
}

void BadgeManager::OnDestroy() {
  *alive_ = false;
  // The removals mirror Start: an event added there needs its line here, or the event centre keeps
  // a callback into a destroyed manager.
  if (listening_) {
    EventCenter::RemoveListener(EventType::ExpChange, CallBack<>(this, &BadgeManager::Changed));
    EventCenter::RemoveListener(EventType::BackChange, CallBack<>(this, &BadgeManager::Changed));
    EventCenter::RemoveListener(EventType::AchievementChange, CallBack<>(this, &BadgeManager::Changed));
    EventCenter::RemoveListener(EventType::TjChange, CallBack<>(this, &BadgeManager::Changed));
    EventCenter::RemoveListener(EventType::HurdleChange, CallBack<>(this, &BadgeManager::Changed));
    EventCenter::RemoveListener(EventType::ActionChange, CallBack(this, &BadgeManager::OnAction));
    EventCenter::RemoveListener(EventType::AdsClose, CallBack(this, &BadgeManager::OnAdClosed));
    EventCenter::RemoveListener(EventType::UiChange, CallBack(this, &BadgeManager::OnUiChange));
  }
  if (engine::Engine* e = TheEngine(); e && hook_) e->RemoveFrameHook(hook_);
  hook_ = 0;
  // A manager that has since taken over ins keeps its own settle callback.
  if (ins == this) {
    ins = nullptr;
    engine::Badge::SetSettle(nullptr);
  }
}

// The arguments are dropped because Refresh counts all causes whatever the event was.
void BadgeManager::OnAction(ActionEnum, int, bool) { Changed(); }
void BadgeManager::OnAdClosed(std::string) { Changed(); }
void BadgeManager::OnUiChange(bool) { Changed(); }

void BadgeManager::Bind(const void* owner, BadgeCause cause, engine::Node* control) {
  engine::Badge* b = engine::Badge::On(control);
  if (!b) return;
  bindings_.push_back({owner, cause, b});
  b->Set(Count(cause));
}

// Removes all bindings of the owner at once; the badges keep the last value they were given.
void BadgeManager::Unbind(const void* owner) {
  std::erase_if(bindings_, [owner](const Binding& b) { return b.owner == owner; });
}

void BadgeManager::Refresh() {
  const PlayerData* p = LocalData::playerData.get();
  // Without a record the id is empty, so going from no record to a loaded one also counts as a
  // change of record and stays silent.
  const std::string record = p ? p->id : std::string();
  std::array<int, kBadgeCauses> now{};
  for (int c = 0; c < kBadgeCauses; ++c) now[size_t(c)] = Count(BadgeCause(c));
  // An achievement newly reached is heard once, when its badge grows; a record just loaded is not.
  if (record == record_ && now[size_t(BadgeCause::Achievements)] > counts_[size_t(BadgeCause::Achievements)])
    PlayFeelSound(FeelSound::Achievement);
  // Stored only after the comparison: a rise from 1 to 2 plays once, and the count at the end of
  // the frame compares 2 with 2.
  record_ = record;
  counts_ = now;

  // Has to come before the loop, which uses the badge pointers unchecked.
  std::erase_if(bindings_, [](const Binding& b) { return !engine::Badge::IsLive(b.badge); });
  for (const Binding& b : bindings_) b.badge->Set(now[size_t(b.cause)]);
}

// The answer may arrive after the manager is gone, so alive is tested before any member is used. A
// failed query clears the flag like an answer of no.
void BadgeManager::CheckNotices() {
  TapTapManager* p = Service<TapTapManager>();
  if (!p) return;
  std::weak_ptr<bool> alive = alive_;
  p->QueryBadgeDetails().Then([this, alive](const TapTapManager::Task<bool>& t) {
    if (!alive.lock()) return;
    notices_ = t.succeeded() && t.result();
    Refresh();
  });
}

void BadgeManager::NoticesRead() {
  notices_ = false;
  Refresh();
}

// Makes no binding, so Refresh does not update this badge; the caller has to call again when its
// state changes.
void ShowBadge(engine::Node* control, bool on) {
  if (engine::Badge* b = engine::Badge::On(control)) b->Show(on);
}

}  // namespace game
