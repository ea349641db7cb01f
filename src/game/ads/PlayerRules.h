#pragma once
// Where the ad system meets the player's rules: payments into the live record and the action
// counters.
#include <cstdint>

#include "game/data/ItemMap.h"

namespace game::ads {

// The action counters the ad system raises.
inline constexpr int32_t k累计看广告总数量 = 5001;
inline constexpr int32_t k累计关闭广告数量 = 5002;
inline constexpr int32_t k累计跳过广告数量 = 5003;

// PlayerData::AddItems on the live record: silent, no reward screen.
void PayItems(const ItemMap& items);
// PlayerData::GetReward on the live record: pays and opens the reward screen.
void PayReward(const ItemMap& items);
// Broadcasts ActionChange (code, 1, add).
void CountAction(int32_t code);

}  // namespace game::ads
