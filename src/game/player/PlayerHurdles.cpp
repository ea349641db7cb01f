// Stars of the timed levels and their first-time rewards.
#include <string>

#include "game/core/EventCenter.h"
#include "game/player/HurdleManager.h"
#include "game/player/PlayerData.h"
#include "game/player/RulesSupport.h"

namespace game {

void PlayerData::ChangeStar(int32_t index, int32_t num) {
  ItemMap payment;
  Hurdlelife& life = hurdleDic[std::to_string(index)];
  // Three stars first, so the reward lines read three, two, one. A tier whose reward cannot be
  // read stays unpaid, to be paid once the table is mended.
  auto pay = [&](bool& paid, int32_t star) {
    if (num < star || paid) return;
    OrderedMap<int, ItemData> reward = HurdleManager::GetReward(index, star);
    if (reward.empty()) return;
    paid = true;
    for (const auto& [id, item] : reward) payment[id] = rules::SaturatingAdd(payment[id], item.num);
  };
  pay(life.首次达到三星, 3);
  pay(life.首次达到二星, 2);
  pay(life.首次达到一星, 1);
  EventCenter::Broadcast(EventType::HurdleChange);
  if (!payment.empty()) GetReward(payment);
}

}  // namespace game
