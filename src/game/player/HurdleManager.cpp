/*
 * Turns the level table's thresholds and reward texts into star counts and item rewards, and reads
 * the stars already paid from a player record. Both table lookups go through LevelRow, which logs
 * a missing level and gives null, so its callers fall back to zero stars or an empty reward.
 */
#include "game/player/HurdleManager.h"

#include "engine/Log.h"
#include "game/core/DataError.h"
#include "game/core/Utils.h"
#include "game/data/ItemLists.h"
#include "game/player/PlayerData.h"
#include "game/player/RulesSupport.h"

namespace game {

HurdleManager* HurdleManager::ins = nullptr;

void HurdleManager::Awake() { ins = this; }

void HurdleManager::OnDestroy() {
  if (ins == this) ins = nullptr;
}

namespace {
const 时间关卡* LevelRow(int32_t level) {
  GameDataManager* g = rules::Tables();
  const 时间关卡* row = g && g->时间关卡Data ? g->时间关卡Data->GetData(level) : nullptr;
  if (!row) engine::Log::Error("时间关卡表中没有关卡 " + std::to_string(level));
  return row;
}
}  // namespace

int32_t HurdleManager::GetState(int32_t hurdle, int32_t closeNum) {
  const 时间关卡* row = LevelRow(hurdle);
  if (!row) return 0;
  // With thresholds of, say, 10, 20 and 30, a closeNum of 25 fails the first test and passes the
  // second, giving 2. The order matters, since 25 also meets the one-star threshold.
  if (closeNum >= row->三星数量()) return 3;
  if (closeNum >= row->二星数量()) return 2;
  if (closeNum >= row->一星数量()) return 1;
  return 0;
}

OrderedMap<int, ItemData> HurdleManager::GetReward(int32_t code, int32_t star) {
  // Tested before the lookup, because star - 1 later indexes kTier, which has three entries.
  if (star < 1 || star > 3) return {};
  const 时间关卡* row = LevelRow(code);
  if (!row) return {};
  static constexpr const char* kTier[] = {"一星奖励", "二星奖励", "三星奖励"};
  const std::string& text = star == 1 ? row->一星奖励() : star == 2 ? row->二星奖励() : row->三星奖励();
  try {
    return ItemLists::StrToItemDic(text);
  } catch (const DataError& e) {
    engine::Log::Error("关卡 " + std::to_string(code) + " 的" + kTier[star - 1] + "读不出: " + e.what());
    return {};
  }
}

int32_t HurdleManager::ShownStars(const PlayerData& record, int32_t level) {
  const Hurdlelife* life = record.hurdleDic.find(std::to_string(level));
  if (!life) return 0;
  return life->首次达到三星 ? 3 : life->首次达到二星 ? 2 : life->首次达到一星 ? 1 : 0;
}

}  // namespace game
