/*
 * Hands payments to the live player record and action counts to the event centre. When the
 * player's ActionEnum header is not in the build, the same three functions log a warning instead,
 * so callers compile and link either way.
 */
#include "game/ads/PlayerRules.h"

#include "engine/Log.h"
#include "game/core/EventCenter.h"
#include "game/player/LocalData.h"

#if __has_include("game/player/ActionEnum.h")
#include "game/player/ActionEnum.h"
#define AC_PLAYER_RULES 1
#endif

namespace game::ads {

#ifdef AC_PLAYER_RULES
// Without a live record nothing is paid.
void PayItems(const ItemMap& items) {
  if (LocalData::playerData) LocalData::playerData->AddItems(items);
}

void PayReward(const ItemMap& items) {
  if (LocalData::playerData) LocalData::playerData->GetReward(items);
}

// Raises the counter by one per call; the code is cast straight to ActionEnum, so it must be one
// of its values.
void CountAction(int32_t code) { EventCenter::Broadcast(EventType::ActionChange, ActionEnum(code), 1, false); }
#else
// Until the player's rules are in the build the payments and counters are only logged.
void PayItems(const ItemMap& items) { engine::Log::Warning("PayItems " + std::to_string(items.size())); }
void PayReward(const ItemMap& items) { engine::Log::Warning("PayReward " + std::to_string(items.size())); }
void CountAction(int32_t code) { engine::Log::Warning("CountAction " + std::to_string(code)); }
#endif

}  // namespace game::ads
