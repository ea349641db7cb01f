#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "game/data/ItemMap.h"

namespace game {

class GameDataManager;
class 掉落池子;

// The drop tables as a reward reads them: a pool's fixed drops and the weighted draw chosen by
// the pool's id. The answers are those of the tables' own GetItems; each item-list text is parsed
// once, because a reward reads the same few texts over and over.
class DropTables {
 public:
  // The pool row (null when the table has none) and its fixed drops. Throws DataError when the
  // fixed-drop text does not parse.
  std::pair<const 掉落池子*, const ItemMap*> Pool(GameDataManager& g, int32_t poolId);
  // What draw `k` pays from the weighted table of pool `poolId` (117 to 121); nothing for any
  // other id or when no row's interval holds k. Throws DataError for a row that does not parse.
  const ItemMap& Draw(GameDataManager& g, int32_t poolId, int32_t k);

 private:
  const ItemMap& Parsed(const std::string& text);
  // Keyed by the text itself, so rows of a reloaded table can never be answered from stale entries.
  std::unordered_map<std::string, ItemMap> parsed_;
};

}  // namespace game
