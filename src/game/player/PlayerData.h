#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/OrderedDict.h"
#include "game/player/LocalDateTime.h"

namespace game {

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
  OrderedDict<std::string, bool> achivementDic;
  OrderedDict<std::string, bool> pokedexDic;
  std::optional<OrderedDict<std::string, bool>> uiOpenFirst;  // absent (null) in the normal case
  std::vector<int32_t> adsFirst;
  OrderedDict<std::string, int32_t> actionDic;
  OrderedDict<std::string, int32_t> backpackDic;
  OrderedDict<std::string, Hurdlelife> hurdleDic;
  LocalDateTime changetime;

  bool operator==(const PlayerData&) const = default;
};

}  // namespace game
