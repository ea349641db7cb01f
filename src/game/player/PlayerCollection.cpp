// Synthesis of collection entries from the items of their condition.
#include <string>

#include "engine/Log.h"
#include "game/core/DataError.h"
#include "game/core/EventCenter.h"
#include "game/core/Services.h"
#include "game/core/ToastManager.h"
#include "game/core/Utils.h"
#include "game/player/PlayerData.h"
#include "game/player/RulesSupport.h"

namespace game {

void PlayerData::ReachedPokedex(const 图鉴& data) {
  ItemMap condition;
  try {
    condition = Utils::StrToNumDic(data.合成条件());
  } catch (const DataError& e) {
    // Nothing has changed yet: the entry stays locked and the items stay.
    engine::Log::Error("图鉴 " + std::to_string(data.Id()) + " 的合成条件读不出: " + e.what());
    return;
  }
  for (const auto& [item, required] : condition) {
    const int32_t* held = backpackDic.find(std::to_string(item));
    if (!held || *held < required) return;
  }
  std::string key = std::to_string(data.Id());
  if (pokedexDic.contains(key)) return;
  pokedexDic.insert_or_assign(key, false);
  if (ToastManager* toastManager = Service<ToastManager>()) toastManager->Show(data.名字() + "图鉴合成成功");
  // The counter and the achievements see the entry before its items are consumed.
  EventCenter::Broadcast(EventType::ActionChange, ActionEnum::累计收集图鉴数量, 1, false);
  for (const auto& [item, required] : condition) UseItem(item, required);
}

}  // namespace game
