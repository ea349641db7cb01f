/*
 * Routes each ActionChange event to the live player record. The counter is updated first and the
 * achievements are checked after it, so the check sees the new value. Listening begins in Start
 * and ends in OnDestroy.
 */
#include "game/player/ActionManager.h"

#include "game/core/EventCenter.h"
#include "game/player/LocalData.h"

namespace game {

ActionManager* ActionManager::ins = nullptr;

void ActionManager::Awake() { ins = this; }

void ActionManager::Start() {
  EventCenter::AddListener(EventType::ActionChange, CallBack(this, &ActionManager::SetActionNum));
  listening_ = true;
}

void ActionManager::OnDestroy() {
  if (listening_) EventCenter::RemoveListener(EventType::ActionChange, CallBack(this, &ActionManager::SetActionNum));
  listening_ = false;
  if (ins == this) ins = nullptr;
}

void ActionManager::SetActionNum(ActionEnum type, int num, bool 是否设置) {
  PlayerData* record = LocalData::playerData.get();
  // A change announced before a record exists is dropped, not kept for later.
  if (!record) return;
  record->SetActionNum(type, num, 是否设置);
  record->CheckAchievement();
}

}  // namespace game
