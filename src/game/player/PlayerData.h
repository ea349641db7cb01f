#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/ItemMap.h"
#include "game/core/OrderedMap.h"
#include "game/player/ActionEnum.h"
#include "game/player/LocalDateTime.h"

namespace game {

class 图鉴;

// Which star rewards of one timed level have been paid.
struct Hurdlelife {
  bool 首次达到一星 = false;
  bool 首次达到二星 = false;
  bool 首次达到三星 = false;
  bool operator==(const Hurdlelife&) const = default;
};

// The player's whole persistent state. One live instance in LocalData::playerData, changed in
// place by the game's rules. Fields are in the order of the saved text; maps key integer ids by
// their decimal text and keep insertion order.
class PlayerData {
 public:
  // A fresh record: a new identifier, empty maps and list, no uiOpenFirst, the current time.
  PlayerData();

  std::string id;
  bool isSignID = false;
  int32_t ExpCur = 0;
  int32_t hurdleCur = 0;
  int32_t worktype = 0;
  OrderedMap<std::string, bool> achivementDic;
  OrderedMap<std::string, bool> pokedexDic;
  std::optional<OrderedMap<std::string, bool>> uiOpenFirst;  // absent (null) in the normal case
  std::vector<int32_t> adsFirst;
  OrderedMap<std::string, int32_t> actionDic;
  OrderedMap<std::string, int32_t> backpackDic;
  OrderedMap<std::string, Hurdlelife> hurdleDic;
  LocalDateTime changetime;

  // ===== The rules that change the record (PlayerRewards.cpp, PlayerCollection.cpp,
  // PlayerActions.cpp, PlayerHurdles.cpp). Refusals are log lines; nothing here throws.

  // --- inventory and experience
  void AddItem(int32_t id, int32_t num);
  // Takes `num` of an item held; the error log tells when it is missing or short.
  void UseItem(int32_t id, int32_t num);
  // Pays silently: experience (10010), then every item not of type 10 into the inventory.
  void AddItems(const ItemMap& itemList);
  // Pays like AddItems, announces the inventory change and opens the reward panel.
  void GetReward(const ItemMap& itemList);
  void AddExp(int32_t exp);
  // The level whose row holds ExpCur (经验值 <= ExpCur < 到下级的经验值); the last row's level
  // at or past its upper end; 0 when no row holds it.
  int32_t GetLevel() const;

  // --- collection
  // Unlocks the entry when the inventory meets its synthesis condition, then consumes it.
  void ReachedPokedex(const 图鉴& data);

  // --- action counters and achievements
  void SetActionNum(ActionEnum _code, int32_t _num, bool 是否设置);
  // The counter, created with 0 when missing.
  int32_t GetActionNum(ActionEnum code);
  // Reaches at most one newly met achievement, in sheet order.
  void CheckAchievement();

  // --- timed levels
  // Records level `index` played with `num` stars and pays each tier reached for the first time.
  void ChangeStar(int32_t index, int32_t num);

  // ===== end of the rules

  bool operator==(const PlayerData&) const = default;
};

}  // namespace game
